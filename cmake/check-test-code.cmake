# Fails when a program holds a class that only the tests may have: the
# recorders and fakes that tests/support puts behind the programs' seams.
# Their names come from the classes that header declares; a class that is
# linked in leaves its name in the program (in its type information, stripped
# or not).
#   cmake -DFILE=Orvel.exe -DHEADER=tests/support/Recorders.h [-DSTAMP=file] -P check-test-code.cmake
# With -DEXPECT=Name it passes only when it finds that class (the build shows
# this way that the check would catch it).
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${HEADER}" declarations REGEX "^class [A-Za-z_][A-Za-z0-9_]*")
set(classes "")
foreach(declaration IN LISTS declarations)
  string(REGEX REPLACE "^class ([A-Za-z0-9_]+).*" "\\1" class "${declaration}")
  list(APPEND classes "${class}")
endforeach()
if(NOT classes)
  message(FATAL_ERROR "no class declared in ${HEADER}: nothing to look for")
endif()

set(found "")
foreach(class IN LISTS classes)
  file(STRINGS "${FILE}" hits REGEX "${class}")
  if(hits)
    list(APPEND found "${class}")
  endif()
endforeach()
get_filename_component(name "${FILE}" NAME)
string(REPLACE ";" " " foundText "${found}")
if(DEFINED EXPECT)
  if(NOT EXPECT IN_LIST found)
    message(FATAL_ERROR "the test-code check should find ${EXPECT} in ${name}; it found: ${foundText}")
  endif()
elseif(found)
  message(FATAL_ERROR "${name} holds test code: ${foundText}")
endif()
if(DEFINED STAMP)
  file(WRITE "${STAMP}" "${classes}\n")
endif()
