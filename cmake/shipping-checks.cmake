# Checks of the build that ships, which fail the build when a program holds
# a recorder or fake of the tests, and in the 32-bit build also when the
# programs import anything outside the reviewed list of what Windows XP SP3
# has, or when two builds of one commit give different bytes (Runvik built
# twice from scratch, Orvel linked twice).
set(zalt_checks ${CMAKE_BINARY_DIR}/checks)
set(zalt_check_stamps "")

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(list ${CMAKE_SOURCE_DIR}/cmake/xp-imports.txt)
  set(script ${CMAKE_SOURCE_DIR}/cmake/check-imports.cmake)
  foreach(program Orvel Runvik)
    add_custom_command(OUTPUT ${zalt_checks}/${program}.imports
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${ZALT_OBJDUMP} -DFILE=$<TARGET_FILE:${program}> -DLIST=${list}
              -DSTAMP=${zalt_checks}/${program}.imports -P ${script}
      DEPENDS ${program} ${list} ${script}
      COMMENT "Checking the imports of ${program}.exe against cmake/xp-imports.txt")
    list(APPEND zalt_check_stamps ${zalt_checks}/${program}.imports)
  endforeach()

  # The check must refuse a program that imports GetTickCount64.
  add_executable(ImportProbe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/ImportProbe.cpp)
  set_target_properties(ImportProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${zalt_checks})
  add_custom_command(OUTPUT ${zalt_checks}/ImportProbe.refused
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${ZALT_OBJDUMP} -DFILE=$<TARGET_FILE:ImportProbe> -DLIST=${list}
            -DEXPECT=KERNEL32.DLL!GetTickCount64 -DSTAMP=${zalt_checks}/ImportProbe.refused -P ${script}
    DEPENDS ImportProbe ${list} ${script}
    COMMENT "Checking that the import check refuses GetTickCount64")
  list(APPEND zalt_check_stamps ${zalt_checks}/ImportProbe.refused)

  # Orvel linked a second time, from its own compilation of the program entry.
  zalt_resource_depends(${CMAKE_SOURCE_DIR}/resources/Orvel.rc)
  add_executable(OrvelTwin WIN32 EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/manager/Orvel.cpp
                 ${CMAKE_SOURCE_DIR}/resources/Orvel.rc)
  target_link_libraries(OrvelTwin PRIVATE manager)
  set_target_properties(OrvelTwin PROPERTIES OUTPUT_NAME Orvel RUNTIME_OUTPUT_DIRECTORY ${zalt_checks}/twin)
  foreach(program Orvel Runvik)
    add_custom_command(OUTPUT ${zalt_checks}/${program}.same
      COMMAND ${CMAKE_COMMAND} -DFIRST=$<TARGET_FILE:${program}> -DSECOND=$<TARGET_FILE:${program}Twin>
              -DSTAMP=${zalt_checks}/${program}.same -P ${CMAKE_SOURCE_DIR}/cmake/check-same.cmake
      DEPENDS ${program} ${program}Twin ${CMAKE_SOURCE_DIR}/cmake/check-same.cmake
      COMMENT "Checking that ${program}.exe builds to the same bytes twice")
    list(APPEND zalt_check_stamps ${zalt_checks}/${program}.same)
  endforeach()
endif()

set(header ${CMAKE_SOURCE_DIR}/tests/support/Recorders.h)
set(script ${CMAKE_SOURCE_DIR}/cmake/check-test-code.cmake)
foreach(program Orvel Runvik)
  add_custom_command(OUTPUT ${zalt_checks}/${program}.test-code
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${program}> -DHEADER=${header}
            -DSTAMP=${zalt_checks}/${program}.test-code -P ${script}
    DEPENDS ${program} ${header} ${script}
    COMMENT "Checking that ${program}.exe holds none of the tests' recorders")
  list(APPEND zalt_check_stamps ${zalt_checks}/${program}.test-code)
endforeach()

# The check must find the recorder that this program links.
add_executable(TestCodeProbe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/TestCodeProbe.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/Recorders.cpp)
target_link_libraries(TestCodeProbe PRIVATE platform)
set_target_properties(TestCodeProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${zalt_checks})
add_custom_command(OUTPUT ${zalt_checks}/TestCodeProbe.found
  COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:TestCodeProbe> -DHEADER=${header} -DEXPECT=RecordingShell
          -DSTAMP=${zalt_checks}/TestCodeProbe.found -P ${script}
  DEPENDS TestCodeProbe ${header} ${script}
  COMMENT "Checking that the test-code check finds a linked recorder")
list(APPEND zalt_check_stamps ${zalt_checks}/TestCodeProbe.found)

add_custom_target(shipping_checks ALL DEPENDS ${zalt_check_stamps})
