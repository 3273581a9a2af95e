# Fails unless the Debian changelog's newest entry is for VERSION, the
# project's version: `cmake -DVERSION=1.2.3 -P packaging/check_changelog.cmake`.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^veldarin \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: its first line names no version: ${first_line}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "packaging/debian/changelog's newest entry is for ${CMAKE_MATCH_1}, "
                      "CMakeLists.txt's version is ${VERSION}: add an entry for ${VERSION}")
endif()
