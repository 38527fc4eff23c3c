# The Windows tree: built with cmake/mingw-w64.cmake, its tests run through Wine.
# Every executable enters at wmain/wWinMain, with the command line in UTF-16.
add_link_options(-municode)

kelvaro_library(kelvaro_platform_windows platform/windows kelvaro_translation winmm shell32 ole32 advapi32
  iphlpapi)
kelvaro_library(kelvaro_ui_win32 ui/win32 kelvaro_platform_windows kelvaro_core comctl32 comdlg32 gdi32 msimg32
  windowscodecs ole32)
# The run-file list window's "浏览" uses the common file dialog.
target_link_libraries(kelvaro_ui_win32 PUBLIC comdlg32)
# The pictures are resources of each executable that shows them: resources in a static
# library would not be linked in.
enable_language(RC)
set(KELVARO_ASSETS ${CMAKE_SOURCE_DIR}/assets)
set(KELVARO_WINDOWS_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/kelvaro.ico)
set(KELVARO_WIN32_PICTURES ${CMAKE_BINARY_DIR}/Pictures.rc)
configure_file(${CMAKE_SOURCE_DIR}/src/ui/win32/Pictures.rc.in ${KELVARO_WIN32_PICTURES} @ONLY)

# Composition: the only library that names the concrete Windows classes.
kelvaro_library(kelvaro_app_windows app/windows kelvaro_ui_win32)

# kelvaro.exe: a window program (no console), one file with no DLL beside it.
add_executable(kelvaro WIN32 src/app/windows/main.cpp ${KELVARO_WIN32_PICTURES})
target_link_libraries(kelvaro PRIVATE kelvaro_app_windows)
# -mwindows with a wmain entry: the window subsystem without WinMain.
target_link_options(kelvaro PRIVATE -mwindows)
kelvaro_ship_sound(kelvaro)
kelvaro_ship_catalogues(kelvaro)

if(KELVARO_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
