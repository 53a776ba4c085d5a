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

# The test code is whatever the tests' support library defines; each checked
# program leaves a link map, which names every function linked into it even
# when the program itself is stripped.
set(test_code ${CMAKE_SOURCE_DIR}/tests/support/Recorders.h ${CMAKE_SOURCE_DIR}/tests/support/Recorders.cpp)
string(REPLACE ";" "|" test_code_arg "${test_code}")
set(script ${CMAKE_SOURCE_DIR}/cmake/check-test-code.cmake)
foreach(program Orvel Runvik)
  target_link_options(${program} PRIVATE "-Wl,-Map=${zalt_checks}/${program}.map")
  add_custom_command(OUTPUT ${zalt_checks}/${program}.test-code
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${program}> -DMAP=${zalt_checks}/${program}.map
            "-DSOURCES=${test_code_arg}" -DSTAMP=${zalt_checks}/${program}.test-code -P ${script}
    DEPENDS ${program} ${test_code} ${script}
    COMMENT "Checking that ${program}.exe holds none of the tests' code"
    VERBATIM)
  list(APPEND zalt_check_stamps ${zalt_checks}/${program}.test-code)
endforeach()

# The check must find the recorder class that this program links, and the
# struct, declared indented, and the free function of the test code it also
# links.
set(probe_code ${test_code} ${CMAKE_SOURCE_DIR}/cmake/TestCodeProbeRecorder.h
    ${CMAKE_SOURCE_DIR}/cmake/TestCodeProbeRecorder.cpp)
string(REPLACE ";" "|" probe_code_arg "${probe_code}")
add_executable(TestCodeProbe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/TestCodeProbe.cpp
               ${CMAKE_SOURCE_DIR}/cmake/TestCodeProbeRecorder.cpp ${CMAKE_SOURCE_DIR}/tests/support/Recorders.cpp)
target_link_libraries(TestCodeProbe PRIVATE platform)
target_link_options(TestCodeProbe PRIVATE "-Wl,-Map=${zalt_checks}/TestCodeProbe.map")
set_target_properties(TestCodeProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${zalt_checks})
add_custom_command(OUTPUT ${zalt_checks}/TestCodeProbe.found
  COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:TestCodeProbe> -DMAP=${zalt_checks}/TestCodeProbe.map
          "-DSOURCES=${probe_code_arg}" "-DEXPECT=RecordingShell|ProbeRecorder|ProbeTally"
          -DSTAMP=${zalt_checks}/TestCodeProbe.found -P ${script}
  DEPENDS TestCodeProbe ${probe_code} ${script}
  COMMENT "Checking that the test-code check finds a linked recorder, struct and free function"
  VERBATIM)
list(APPEND zalt_check_stamps ${zalt_checks}/TestCodeProbe.found)

add_custom_target(shipping_checks ALL DEPENDS ${zalt_check_stamps})
