# The Windows installer: build-windows/Tarnwell-<version>-setup.exe, made
# with NSIS from a staged copy of what it installs (`cmake --build
# build-windows --target installer`; `make windows` does it).
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
    message(STATUS "makensis not found: no installer (apt-get install nsis)")
    return()
endif()
if(NOT TARNWELL_ART_PNG)
    message(STATUS "TARNWELL_ART_PNG not set: no installer (it needs the icon)")
    return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/SampleReports.cmake)

# Whichever of the programs the Windows build has.
set(INSTALLER_PROGRAMS)
foreach(program tarnwell tarnwell-report tarnwell-link)
    if(TARGET ${program})
        list(APPEND INSTALLER_PROGRAMS $<TARGET_FILE:${program}>)
        list(APPEND INSTALLER_DEPENDS ${program})
    endif()
endforeach()

# The mingw runtime DLLs the programs load, where the compiler keeps them.
set(MINGW_RUNTIME)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE ${path} OR NOT EXISTS ${path})
        message(FATAL_ERROR "the compiler does not know where ${dll} is")
    endif()
    list(APPEND MINGW_RUNTIME --runtime ${path})
endforeach()

set(INSTALLER ${CMAKE_BINARY_DIR}/Tarnwell-${PROJECT_VERSION}-setup.exe)
add_custom_target(installer
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows/make-installer
            --version ${PROJECT_VERSION} --qt ${QT6_INSTALL_PREFIX}
            ${MINGW_RUNTIME}
            --icon ${TARNWELL_ART_PNG}/res/tarnwell-icon.ico
            --samples ${SAMPLES} --samples ${SAMPLE_REPORTS}
            --work ${CMAKE_BINARY_DIR}/installer --out ${INSTALLER}
            ${INSTALLER_PROGRAMS}
    DEPENDS ${INSTALLER_DEPENDS} sample-reports
    COMMENT "Writing ${INSTALLER}"
    VERBATIM)
