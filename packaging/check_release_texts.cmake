# Fails unless every text that names the release agrees with VERSION, the
# project's version, and with the Debian changelog's newest entry:
# `cmake -DVERSION=1.2.3 -P packaging/check_release_texts.cmake`.
# - README.md: the download names and the `--version` line; docs/hosting.md:
#   the web zip's name;
# - the manual pages: the version on their .TH line and its date, which is the
#   newest changelog entry's.
set(top ${CMAKE_CURRENT_LIST_DIR}/..)
set(problems "")

file(STRINGS ${top}/packaging/debian/changelog changelog)
set(entry_date "")
foreach(line IN LISTS changelog)
  # The first sign-off line is the newest entry's: " -- NAME <MAIL>  Mon, 14 Dec 2026 09:00:00 +0000".
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${month}" length)
    if(length EQUAL 1)
      set(month "0${month}")
    endif()
    set(day ${CMAKE_MATCH_1})
    string(LENGTH "${day}" length)
    if(length EQUAL 1)
      set(day "0${day}")
    endif()
    set(entry_date "${CMAKE_MATCH_3}-${month}-${day}")
    break()
  endif()
endforeach()
if(entry_date STREQUAL "")
  string(APPEND problems "packaging/debian/changelog: no sign-off line with a date\n")
endif()

foreach(text IN ITEMS README.md docs/hosting.md)
  file(READ ${top}/${text} written_text)
  set(names "veldarin-VERSION-web.zip")
  if(text STREQUAL README.md)
    list(APPEND names "veldarin-VERSION-windows-x86_64.zip" "veldarin_VERSION_amd64.deb"
         "veldarin-VERSION-linux-x86_64.tar.gz" "\"veldarin VERSION\"")
  endif()
  foreach(name IN LISTS names)
    # Every place the text writes this name, whatever version it gives.
    string(REPLACE "." "\\." pattern "${name}")
    string(REPLACE "VERSION" "[0-9]+\\.[0-9]+\\.[0-9]+[^-_ \"]*" pattern "${pattern}")
    string(REGEX MATCHALL "${pattern}" found "${written_text}")
    string(REPLACE "VERSION" "${VERSION}" wanted "${name}")
    if(NOT found)
      string(APPEND problems "${text}: no ${wanted}\n")
    endif()
    foreach(written IN LISTS found)
      if(NOT written STREQUAL wanted)
        string(APPEND problems "${text}: ${written}, where this release is ${wanted}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(page IN ITEMS man/veldarin.1 man/ko/veldarin.1)
  file(STRINGS ${top}/${page} title REGEX "^\\.TH ")
  if(NOT title MATCHES "^\\.TH VELDARIN 1 ([0-9-]+) \"veldarin ([^\"]+)\"")
    string(APPEND problems "${page}: no .TH line with a date and \"veldarin VERSION\"\n")
    continue()
  endif()
  if(NOT CMAKE_MATCH_2 STREQUAL "@PROJECT_VERSION@" AND NOT CMAKE_MATCH_2 STREQUAL VERSION)
    string(APPEND problems "${page}: .TH names version ${CMAKE_MATCH_2}, where this release is ${VERSION}\n")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL entry_date)
    string(APPEND problems "${page}: .TH is dated ${CMAKE_MATCH_1}, the changelog's newest entry ${entry_date}\n")
  endif()
endforeach()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "The release's texts do not agree with version ${VERSION}:\n${problems}"
                      "(HACKING.md, Releases, lists every place to change.)")
endif()
