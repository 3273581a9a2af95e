# Release packages: `cpack --preset release` after the release build (a
# .tar.gz and a .deb), `cpack --preset windows` after the Windows build (a .zip).
if(WIN32)
  install(FILES README.md DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES README.md DESTINATION share/doc/veldarin)
  install(FILES LICENSE DESTINATION share/doc/veldarin RENAME copyright)
endif()

set(CPACK_PACKAGE_NAME veldarin)
set(CPACK_PACKAGE_VENDOR "Pemberlin")
set(CPACK_PACKAGE_CONTACT "Veldarin developers <maintainers@veldarin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Veldarin asks for a recipe, four stock counts and a gold figure, and answers how many "
       "boxes the stock yields, which material exchanges to make and what the boxes are worth.")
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

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_LICENSE MIT)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends is worked out from what the installed binary still links dynamically.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
