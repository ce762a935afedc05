# Two sample reports built from the sample data files by tarnwell-report
# itself, for the Debian package and the Windows installer (there run
# through the cross build's emulator, Wine). A fixed date keeps the files
# the same from build to build.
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

