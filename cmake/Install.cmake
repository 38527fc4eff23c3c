# Install rules (XDG layout) and the Debian package built by CPack.
include(GNUInstallDirs)

install(TARGETS kelvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its sound beside itself, then in ../share/kelvaro/Sound.
install(FILES ${CMAKE_SOURCE_DIR}/assets/Sound/TimeOn.wav
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvaro/Sound)
foreach(language ${KELVARO_LANGUAGES})
  install(FILES ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/kelvaro.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kelvaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.kelvaro.kelvaro.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kelvaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(KELVARO_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${KELVARO_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}/kelvaro.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kelvaro developers <kelvaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scheduled power-off, restart, log-off and reminders")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvaro keeps two scheduled tasks (daily, on chosen weekdays, after a delay or once at a \
date and time) that power the computer off, restart it, log the user off, halt it, start \
chosen programs or only show a reminder, with a notice and a sound some minutes before. \
The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: the platform plugin, the sound library
# (opened at the first notice) with its back end, and a font with Chinese glyphs.
set(runtime_depends "qt6-qpa-plugins, libcanberra0, libcanberra-pulse, fonts-wqy-microhei")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), \
libqt6widgets6 (>= 6.4), libqt6dbus6 (>= 6.4), libxcb1, \
libxcb-keysyms1, libxss1, libx11-6, ${runtime_depends}")
endif()
include(CPack)

if(KELVARO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  kelvaro_test(install_layout_test SOURCES ${CMAKE_SOURCE_DIR}/packaging/tests/InstallLayoutTest.cpp)
  add_dependencies(install_layout_test kelvaro)
  string(REPLACE ";" "," icon_sizes "${KELVARO_ICON_SIZES}")
  target_compile_definitions(install_layout_test PRIVATE
    KELVARO_CMAKE="${CMAKE_COMMAND}" KELVARO_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KELVARO_ICON_SIZES=${icon_sizes})
endif()
