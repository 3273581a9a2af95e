# Run by cpack after it has written packages (CPACK_POST_BUILD_SCRIPTS), with
# their paths in CPACK_PACKAGE_FILES, still in cpack's working folder, before
# they are copied to CPACK_PACKAGE_DIRECTORY.

if(NOT CPACK_VELDARIN_PYTHON)
  message(FATAL_ERROR "Making the packages needs python3 (apt-get install python3), then a new configure")
endif()

# The archives carry the builder in their members' owners and modes: taken out.
execute_process(COMMAND "${CPACK_VELDARIN_PYTHON}" "${CPACK_VELDARIN_NORMALIZE_ARCHIVE}"
                        ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)

# The hosted web folder, where this build made one, zipped beside the packages
# the same way, as the folder veldarin/, with the worker that withdraws the
# app in veldarin-retire/.
if(CPACK_VELDARIN_SITE)
  set(web_zip "${CPACK_PACKAGE_DIRECTORY}/${CPACK_VELDARIN_WEB_ZIP}")
  file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
  execute_process(COMMAND "${CPACK_VELDARIN_PYTHON}" "${CPACK_VELDARIN_NORMALIZE_ARCHIVE}" --zip-folder
                          "${CPACK_VELDARIN_SITE}" veldarin "${CPACK_VELDARIN_SITE}/../retire" veldarin-retire
                          "${web_zip}" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CPACK_PACKAGE_FILES "${web_zip}")
endif()

# SHA256SUMS in CPACK_PACKAGE_DIRECTORY, in the form `sha256sum -c SHA256SUMS`
# checks: these packages' lines replace any earlier ones, and the lines of the
# other packages of this version (the Linux and the Windows workflow each add
# theirs) stay while those packages are there. A package of another version,
# left in the folder by an earlier build, is not listed.
set(built_names)
set(entries)  # name|sum, so that sorting orders them by name
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  file(SHA256 "${package}" sum)
  list(APPEND built_names "${name}")
  list(APPEND entries "${name}|${sum}")
endforeach()
if(NOT built_names)
  return()
endif()

set(directory "${CPACK_PACKAGE_DIRECTORY}")
set(sums_file "${directory}/SHA256SUMS")
if(EXISTS "${sums_file}")
  file(STRINGS "${sums_file}" earlier_lines)
  foreach(line IN LISTS earlier_lines)
    if(line MATCHES "^([0-9a-f]+)  (.+)$")
      set(name "${CMAKE_MATCH_2}")
      string(FIND "${name}" "-${CPACK_PACKAGE_VERSION}-" dash_version)
      string(FIND "${name}" "_${CPACK_PACKAGE_VERSION}_" underscore_version)
      if(NOT name IN_LIST built_names AND EXISTS "${directory}/${name}" AND
         (dash_version GREATER_EQUAL 0 OR underscore_version GREATER_EQUAL 0))
        list(APPEND entries "${name}|${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
endif()

list(SORT entries)
set(sums "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${sums_file}" "${sums}")
