# Installation with desktop integration, and the Debian package.
#
#   cmake --install BUILD [--prefix DIR]   the programs, manual pages, desktop
#                                           entry, icon, report file type,
#                                           samples and guide
#   cd BUILD && cpack -G DEB                tarnwell_<version>_<arch>.deb
include(GNUInstallDirs)

set(TARNWELL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS tarnwell tarnwell-report tarnwell-link qelsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry opens report files; the MIME type names them by *.LLR.
install(FILES ${TARNWELL_PACKAGING}/tarnwell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARNWELL_PACKAGING}/tarnwell-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tarnwell.xml)
install(FILES ${CMAKE_SOURCE_DIR}/src/res/art/tarnwell-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tarnwell.svg)
install(FILES ${CMAKE_SOURCE_DIR}/src/res/art/tarnwell-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes RENAME application-x-tarnwell-report.svg)

# The icon also as PNG at the theme's fixed sizes, for desktops and software
# centres that do not draw SVG; rendered here because the build host has
# Qt SVG. Leak checks are off for the tool: it is not what the tests check.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/render-art ${CMAKE_BINARY_DIR}/render-art)
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(ICON_CONTEXTS apps mimetypes)
set(ICON_NAMES tarnwell.png application-x-tarnwell-report.png)
set(ICON_PNGS)
foreach(size IN LISTS ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/tarnwell-icon.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:render-art> --size ${size} ${CMAKE_BINARY_DIR}/icons/${size}
                ${CMAKE_SOURCE_DIR}/src/res/art/tarnwell-icon.svg
        DEPENDS render-art ${CMAKE_SOURCE_DIR}/src/res/art/tarnwell-icon.svg
        VERBATIM)
    list(APPEND ICON_PNGS ${png})
    foreach(context name IN ZIP_LISTS ICON_CONTEXTS ICON_NAMES)
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context}
                RENAME ${name})
    endforeach()
endforeach()
add_custom_target(icon-pngs ALL DEPENDS ${ICON_PNGS})

# What software centres show; its newest release is the project's version.
set(METAINFO ${TARNWELL_PACKAGING}/tarnwell.metainfo.xml)
file(READ ${METAINFO} METAINFO_TEXT)
string(REGEX MATCH "<release version=\"([^\"]+)\"" NEWEST_RELEASE "${METAINFO_TEXT}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/tarnwell.metainfo.xml: the newest release is not version ${PROJECT_VERSION}")
endif()
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME example.tarnwell.Tarnwell.metainfo.xml)
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    add_test(NAME appstream-metainfo COMMAND ${APPSTREAMCLI} validate --no-net ${METAINFO})
endif()

include(${CMAKE_SOURCE_DIR}/cmake/SampleReports.cmake)
file(GLOB SAMPLE_DATA_FILES CONFIGURE_DEPENDS ${SAMPLES}/*.DAT)
install(FILES ${SAMPLE_DATA_FILES} ${SAMPLE_REPORTS}/LINK01.LLR ${SAMPLE_REPORTS}/RISER24.LLR
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwell/samples)
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarnwell)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${TARNWELL_PACKAGING}/copyright DESTINATION ${DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${DOC_DIR}/docs FILES_MATCHING PATTERN "*.png" PATTERN man EXCLUDE)

# The manual pages with the version filled in, and the changelog, compressed
# as Debian keeps them: gzip -9 without a name or time stamp, so a rebuild
# gives the same bytes.
file(STRINGS ${TARNWELL_PACKAGING}/changelog CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT CHANGELOG_HEAD MATCHES "^tarnwell \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry is not for version ${PROJECT_VERSION}")
endif()
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(COMPRESSED_DOCS)
foreach(program tarnwell tarnwell-report tarnwell-link qelsim)
    configure_file(${CMAKE_SOURCE_DIR}/docs/man/${program}.1.in ${MAN_DIR}/${program}.1 @ONLY)
    list(APPEND COMPRESSED_DOCS ${MAN_DIR}/${program}.1)
endforeach()
configure_file(${TARNWELL_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/changelog COPYONLY)
list(APPEND COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/changelog)
list(TRANSFORM COMPRESSED_DOCS APPEND .gz OUTPUT_VARIABLE GZIPPED_DOCS)
foreach(file gzipped IN ZIP_LISTS COMPRESSED_DOCS GZIPPED_DOCS)
    add_custom_command(OUTPUT ${gzipped} COMMAND gzip -9nkf ${file} DEPENDS ${file} VERBATIM)
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${GZIPPED_DOCS})
list(FILTER GZIPPED_DOCS INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${GZIPPED_DOCS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${DOC_DIR})

# A direct install refreshes the desktop's MIME and application caches so a
# double click works at once. A package leaves that to the system's triggers,
# and a staged install (DESTDIR) has nothing to refresh.
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR} AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
        find_program(UPDATE_MIME update-mime-database)
        find_program(UPDATE_DESKTOP update-desktop-database)
        if(UPDATE_MIME)
            execute_process(COMMAND ${UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime")
        endif()
        if(UPDATE_DESKTOP)
            execute_process(COMMAND ${UPDATE_DESKTOP} "${CMAKE_INSTALL_PREFIX}/share/applications")
        endif()
    endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwell)
set(CPACK_PACKAGE_VENDOR "The Tarnwell project")
set(CPACK_PACKAGE_CONTACT "The Tarnwell project <maintainers@tarnwell.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Link-loss report tool for fibre-optic testing")
# One line of the control file each; the lines must fit in 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tarnwell talks to QEL handheld optical test sets over a serial port,"
    "downloads their test data files and builds link-loss reports from them:"
    "losses per fibre from A to B, from B to A and their average, grouped by"
    "connector and checked against a loss budget. Reports are shown, printed,"
    "exported as PDF or CSV and saved as .LLR files."
    ""
    "Includes the console tools tarnwell-report and tarnwell-link, and the"
    "unit simulator qelsim for trying the program without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries: the fonts the report is drawn with. The
# file-type and desktop caches are refreshed by the triggers of
# shared-mime-info and desktop-file-utils when those are installed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core")
# xdg-utils: xdg-mime and xdg-open, to check and set the report file type.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, cups-client, xdg-utils")
include(CPack)
