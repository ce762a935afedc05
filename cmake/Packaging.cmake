# Installation with desktop integration, and the Debian package.
#
#   cmake --install BUILD [--prefix DIR]   the programs, desktop entry, icon,
#                                           report file type, samples and guide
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

# Sample data files for the simulator and the console tools, and two sample
# reports built from them by tarnwell-report itself (a fixed date keeps the
# files the same from build to build).
set(SAMPLES ${CMAKE_SOURCE_DIR}/samples)
set(SAMPLE_REPORTS ${CMAKE_BINARY_DIR}/sample-reports)
add_custom_command(
    OUTPUT ${SAMPLE_REPORTS}/LINK01.LLR ${SAMPLE_REPORTS}/RISER24.LLR
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SAMPLE_REPORTS}
    COMMAND tarnwell-report --keep --bidir --file1 ${SAMPLES}/LINK01A.DAT --file2 ${SAMPLES}/LINK01B.DAT
            --title "Link 01" --fiber-type Singlemode --operator Sample --customer Sample
            --location-a "Hall A" --location-b "Hall B" --budget 0.75 --budget-flag 1
            --date "Monday, March 4, 2024" -o ${SAMPLE_REPORTS}/LINK01.LLR
    COMMAND tarnwell-report --keep --file1 ${SAMPLES}/RISER24.DAT --title "Riser 24" --connector 12
            --fiber-type Multimode --operator Sample --customer Sample --location-a "Floor 1"
            --date "Monday, March 4, 2024" -o ${SAMPLE_REPORTS}/RISER24.LLR
    DEPENDS tarnwell-report ${SAMPLES}/LINK01A.DAT ${SAMPLES}/LINK01B.DAT ${SAMPLES}/RISER24.DAT
    COMMENT "Building the sample reports"
    VERBATIM)
add_custom_target(sample-reports ALL DEPENDS ${SAMPLE_REPORTS}/LINK01.LLR ${SAMPLE_REPORTS}/RISER24.LLR)

file(GLOB SAMPLE_DATA_FILES CONFIGURE_DEPENDS ${SAMPLES}/*.DAT)
install(FILES ${SAMPLE_DATA_FILES} ${SAMPLE_REPORTS}/LINK01.LLR ${SAMPLE_REPORTS}/RISER24.LLR
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwell/samples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwell)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwell/docs FILES_MATCHING PATTERN "*.png")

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
set(CPACK_PACKAGE_CONTACT "The Tarnwell project <tarnwell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Link-loss report tool for fibre-optic testing")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnwell talks to QEL handheld optical test sets over a serial port, downloads their test data files and builds link-loss reports from them: losses per fibre from A to B, from B to A and their average, checked against a loss budget. Reports are shown, printed, exported as PDF or CSV and saved as .LLR files. Includes the console tools tarnwell-report and tarnwell-link and the unit simulator qelsim.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries: the fonts the report is drawn with. The
# file-type and desktop caches are refreshed by the triggers of
# shared-mime-info and desktop-file-utils when those are installed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, cups-client")
include(CPack)
