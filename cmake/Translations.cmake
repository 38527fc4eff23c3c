# The translations: every po/<language>.po listed in po/LINGUAS compiled with msgfmt into
# locale/<language>/LC_MESSAGES/kelvaro.mo beside the executable, where the program looks
# first (an installed copy looks in ../share/locale).
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS KELVARO_LANGUAGES REGEX "^[^#]")

function(kelvaro_ship_catalogues target)
  set(catalogues)
  foreach(language ${KELVARO_LANGUAGES})
    set(po ${CMAKE_SOURCE_DIR}/po/${language}.po)
    set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/kelvaro.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
      COMMAND ${MSGFMT} --check-format -o ${mo} ${po}
      DEPENDS ${po} VERBATIM)
    list(APPEND catalogues ${mo})
  endforeach()
  add_custom_target(${target}_catalogues ALL DEPENDS ${catalogues})
  add_dependencies(${target} ${target}_catalogues)
endfunction()
