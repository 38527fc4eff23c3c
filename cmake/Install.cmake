# Install rules (XDG layout) and the Debian package built by CPack.
include(GNUInstallDirs)

install(TARGETS kelvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its sound beside itself, then in ../share/kelvaro/Sound.
install(FILES ${CMAKE_SOURCE_DIR}/assets/Sound/TimeOn.wav
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvaro/Sound)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kelvaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.kelvaro.kelvaro.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/kelvaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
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
# The libraries found by dpkg-shlibdeps, plus what is loaded at run time and so invisible to it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6dbus6 (>= 6.4), \
libqt6network6 (>= 6.4), qt6-qpa-plugins, libcanberra0, libcanberra-pulse, fonts-wqy-microhei")
include(CPack)
