# Tests of the Windows tree: GoogleTest from Debian's sources, every test executable run
# by Wine in a private prefix that the first test makes and the last one ends.
set(KELVARO_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELVARO_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(KELVARO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(KELVARO_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/windows/support/wine-run.sh)
set(KELVARO_WINE_ENV "KELVARO_WINEPREFIX=${KELVARO_WINE_PREFIX}")

add_test(NAME wine_prefix_setup COMMAND ${KELVARO_WINE_RUN} --make-prefix)
add_test(NAME wine_prefix_cleanup COMMAND ${KELVARO_WINE_RUN} --end-prefix)
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix)
set_tests_properties(wine_prefix_setup wine_prefix_cleanup PROPERTIES
  LABELS windows ENVIRONMENT "${KELVARO_WINE_ENV}" TIMEOUT 120 SKIP_RETURN_CODE 77)

# kelvaro_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, one CTest test
# (a Wine start costs a second or more, so cases are not registered one by one).
function(kelvaro_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/windows/support/WideTestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gmock)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${KELVARO_WINE_RUN})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${KELVARO_WINE_ENV}" TIMEOUT 300 SKIP_RETURN_CODE 77)
endfunction()

# kelvaro.exe itself under Wine on a private X server (its own prefix, with a display).
add_test(NAME wine_e2e COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-e2e.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-e2e)
set_tests_properties(wine_e2e PROPERTIES LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
# Its dialogs as a user reaches them (a second X server and prefix).
add_test(NAME wine_e2e_dialogs COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-e2e-dialogs.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-e2e-dialogs)
set_tests_properties(wine_e2e_dialogs PROPERTIES LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
# Its command line: a second start with options against the running copy and without one.
add_test(NAME wine_e2e_commandline
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-e2e-commandline.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-e2e-commandline)
set_tests_properties(wine_e2e_commandline PROPERTIES LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
# The condition mode set through the task dialog; a program's end fires its task.
add_test(NAME wine_e2e_condition
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-e2e-condition.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-e2e-condition)
set_tests_properties(wine_e2e_condition PROPERTIES LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
# The key texts in English and in Chinese, as the controls carry them.
add_test(NAME wine_e2e_language
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-e2e-language.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-e2e-language $<TARGET_FILE:window_texts>)
set_tests_properties(wine_e2e_language PROPERTIES LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
# The installer, where NSIS is installed: in and out again in the tests' prefix.
add_test(NAME wine_installer COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/wine-installer.sh
  $<TARGET_FILE:kelvaro> ${CMAKE_BINARY_DIR}/wine-installer)
set_tests_properties(wine_installer PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix
  ENVIRONMENT "${KELVARO_WINE_ENV}" TIMEOUT 300 SKIP_RETURN_CODE 77)

# The core's unit tests, and the Windows services' own.
file(GLOB_RECURSE groups CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/unit/*/CMakeLists.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/windows/*/CMakeLists.txt)
foreach(group ${groups})
  get_filename_component(dir ${group} DIRECTORY)
  add_subdirectory(${dir})
endforeach()
