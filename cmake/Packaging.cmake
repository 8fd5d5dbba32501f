# Install rules and the Debian package. scripts/package.sh configures a Release tree with
# BLINDCLOCK_PACKAGING=ON and runs CPack; everyday builds leave it off and need none of the packaging tools.
option(BLINDCLOCK_PACKAGING "Install rules and the Debian package (scripts/package.sh)" OFF)
if(NOT BLINDCLOCK_PACKAGING)
    return()
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)

set(BLINDCLOCK_APP_ID com.blindclock.app)
set(BLINDCLOCK_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/blindclock.svg)
set(BLINDCLOCK_ICON_SIZES 48 128 256 512)
set(PACKAGING_SOURCE_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
set(BLINDCLOCK_DOC_DIR share/doc/blindclock)
# Directories the package creates get 0755 whatever the umask of the machine that builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog names the version it ships; a bump of project() without its entry would ship a stale one.
file(STRINGS ${PACKAGING_SOURCE_DIR}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^blindclock \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\"; "
                        "add an entry for version ${PROJECT_VERSION} first")
endif()

# The Debian copyright file carries LICENSE word for word, indented as its format wants.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REGEX REPLACE "\n\n+" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(BLINDCLOCK_LICENSE_TEXT " ${license_text}")
configure_file(${PACKAGING_SOURCE_DIR}/copyright.in ${PACKAGING_BINARY_DIR}/copyright @ONLY)
configure_file(${PACKAGING_SOURCE_DIR}/blindclock.1.in ${PACKAGING_BINARY_DIR}/blindclock.1 @ONLY)
configure_file(${PACKAGING_SOURCE_DIR}/changelog ${PACKAGING_BINARY_DIR}/changelog COPYONLY)

# Manual pages and changelogs ship gzipped with -9n (no name or time stamp, so the package is reproducible).
set(generated_files)
foreach(plain IN ITEMS ${PACKAGING_BINARY_DIR}/blindclock.1 ${PACKAGING_BINARY_DIR}/changelog)
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND ${GZIP_PROGRAM} -9nkf ${plain}
        DEPENDS ${plain}
        VERBATIM)
    list(APPEND generated_files ${plain}.gz)
endforeach()

# The bitmap icons are rendered from the one SVG when packaging, not kept as binaries in the repository.
foreach(size IN LISTS BLINDCLOCK_ICON_SIZES)
    set(png ${PACKAGING_BINARY_DIR}/icons/${size}x${size}/blindclock.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${BLINDCLOCK_ICON_SVG}
        DEPENDS ${BLINDCLOCK_ICON_SVG}
        VERBATIM)
    list(APPEND generated_files ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(blindclock_packaging_files ALL DEPENDS ${generated_files})

# The executable and, where src/app/ModuleLoading.cpp looks for them (../lib/blindclock), the sound, live view,
# chart and workbook modules. A loadable module is data to the system, not a program: no executable bit.
install(TARGETS blindclock RUNTIME DESTINATION bin)
install(TARGETS
    blindclock_audio_module blindclock_liveview_module blindclock_charts_module blindclock_workbook_module
    LIBRARY DESTINATION lib/blindclock PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(FILES ${PACKAGING_SOURCE_DIR}/${BLINDCLOCK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PACKAGING_SOURCE_DIR}/${BLINDCLOCK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${BLINDCLOCK_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PACKAGING_BINARY_DIR}/blindclock.1.gz DESTINATION share/man/man1)
install(FILES ${PACKAGING_BINARY_DIR}/copyright ${PACKAGING_BINARY_DIR}/changelog.gz
    DESTINATION ${BLINDCLOCK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blindclock)
set(CPACK_PACKAGE_VENDOR "The Blindclock developers")
set(CPACK_PACKAGE_CONTACT "The Blindclock developers <maintainers@blindclock.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tournament clock and club records for live poker games")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Blindclock runs live poker games in a card room. The operator keeps the\n"
    "tournament clock and its blind structure in the main window while a second\n"
    "window shows the game on a projector; sound cues and spoken announcements\n"
    "mark the levels. It also keeps the roster, the prize pool and payouts, and\n"
    "the club's records: game history, player database, staff and leaderboard.\n"
    "\n"
    "Command-line modes run one command or answer a read-only query against the\n"
    "data folder, for scripts and backups.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://blindclock.example)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps. espeak-ng finds its voices in a data package at run time, which no
# linker can see; the GStreamer plug-ins decode uploaded sounds and the colour emoji font draws the roster's
# marks, both of which the program survives without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-noto-color-emoji")
include(CPack)
