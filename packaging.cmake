# Release packages (written to build/packages/): `cpack --preset package` after the package build (a
# .tar.gz and a .deb), `cpack --preset windows` after the Windows build (a .zip).
# The web page ships beside the program: built by the web preset's toolchain
# in a folder of this build's own, for the packages only.
option(VELDARIN_PACKAGE_PAGE "Build veldarin.html and put it in the packages" OFF)
if(VELDARIN_PACKAGE_PAGE)
  include(ExternalProject)
  set(page_build ${PROJECT_BINARY_DIR}/web-page)
  ExternalProject_Add(
    web_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${page_build}
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${page_build} --preset web
                      -DVELDARIN_BUILD_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${page_build} --target veldarin_page
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  if(WIN32)
    install(FILES ${page_build}/web/veldarin.html DESTINATION .)
  else()
    install(FILES ${page_build}/web/veldarin.html DESTINATION share/veldarin)
    # The web server set-ups for the hosted folder, for hosts to copy, with
    # the release's names written in (Apache's travels in the folder itself).
    install(FILES ${page_build}/web/servers/veldarin.conf ${page_build}/web/servers/veldarin.caddy
            DESTINATION share/doc/veldarin/examples)
    # The folder to host goes beside the Linux packages as a zip of its own.
    set(CPACK_VELDARIN_SITE ${page_build}/web/site)
    set(CPACK_VELDARIN_WEB_ZIP "veldarin-${PROJECT_VERSION}-web.zip")
  endif()
endif()

# The players' guide goes where the README's link leads, beside it: its text
# and pictures, not the data file they are made from.
if(WIN32)
  install(FILES README.md DESTINATION .)
  install(DIRECTORY docs/guide DESTINATION docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES README.md DESTINATION share/doc/veldarin)
  install(DIRECTORY docs/guide DESTINATION share/doc/veldarin/docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
  install(FILES LICENSE DESTINATION share/doc/veldarin RENAME copyright)
  # Debian's changelog, compressed as policy asks, and the one lintian tag
  # that does not fit a static program, with the reason in the file.
  set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(
    OUTPUT ${changelog}
    COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/debian/changelog' > '${changelog}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION share/doc/veldarin)
  install(FILES packaging/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME veldarin)
endif()

set(CPACK_PACKAGE_NAME veldarin)
set(CPACK_PACKAGE_VENDOR "Pemberlin")
set(CPACK_PACKAGE_CONTACT "Veldarin developers <maintainers@veldarin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the long description stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Veldarin asks for a recipe, the stock of rare, advanced and common\n"
       "material and of powder, and the gold a box is worth. It answers how many\n"
       "boxes the stock yields, how many lots of advanced and common material to\n"
       "exchange for powder, how many powder-to-rare exchanges to make and what\n"
       "the boxes are worth. The dialogue is in Korean.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME "veldarin-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_PACKAGE_FILE_NAME "veldarin-${PROJECT_VERSION}-linux-x86_64")
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_LICENSE MIT)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends is worked out from what the installed binary still links dynamically.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Reproducible packages: the same source gives the same bytes, whoever builds
# it, wherever and whenever. Times come from the source (the script below),
# modes from here and from install(), never from the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The time of the source where no commit says it: the first of 2026, UTC.
set(VELDARIN_FALLBACK_SOURCE_TIME 1767225600)
configure_file(packaging/reproducible.cmake.in ${PROJECT_BINARY_DIR}/cpack_reproducible.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_reproducible.cmake)
# Then the archives' owners taken out, and SHA256SUMS written beside the
# packages, for players to check a download against.
# Python is needed only when packages are made, not to build the program.
find_package(Python3 COMPONENTS Interpreter)
set(CPACK_VELDARIN_PYTHON ${Python3_EXECUTABLE})
set(CPACK_VELDARIN_NORMALIZE_ARCHIVE ${PROJECT_SOURCE_DIR}/packaging/normalize_archive.py)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/finish_packages.cmake)

include(CPack)
