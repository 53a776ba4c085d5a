# Fails when a program holds code that only the tests may have: the recorders
# and fakes that tests/support puts behind the programs' seams, and every
# other type and function their sources define (classes and structs, also
# indented or nested ones, and free functions).
#   cmake -DFILE=Orvel.exe -DMAP=Orvel.map -DSOURCES=a.h|a.cpp [-DSTAMP=file] -P check-test-code.cmake
# The test code lives in the namespace test_support, whose mangled name
# ("12test_support") every trace of it bears: the type information of a
# class with virtual functions, which stays in a stripped program, and every
# function and its section in the program's link map (MAP, written by the
# linker's -Map), which a stripped program keeps no names of. A type or
# function that is found is named after its mangled form (its length, then
# its name).
# With -DEXPECT=Name|Name2 it passes only when it finds each of them (the
# build shows this way that the check would catch them).
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" expected "${EXPECT}")

set(names "")
foreach(source IN LISTS sources)
  # Types at any depth; a forward declaration ("class X;") defines nothing.
  file(STRINGS "${source}" types
       REGEX "^[ \t]*(class|struct|union|enum)[ \t]+((class|struct)[ \t]+)?[A-Za-z_][A-Za-z0-9_]*[ \t]*($|[:{]|final)")
  foreach(line IN LISTS types)
    string(REGEX REPLACE "^[ \t]*(class|struct|union|enum)[ \t]+((class|struct)[ \t]+)?([A-Za-z_][A-Za-z0-9_]*).*"
                         "\\4" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  # Functions declared or defined at namespace scope: a return type, the name
  # (a member's after its class), then "(".
  file(STRINGS "${source}" functions REGEX "^[A-Za-z_][^(;=]*[ \t*&:][A-Za-z_][A-Za-z0-9_]*[ \t]*\\(")
  foreach(line IN LISTS functions)
    string(REGEX REPLACE "^[^(]*[ \t*&:]([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(.*" "\\1" name "${line}")
    if(NOT name MATCHES "^(if|for|while|switch|return|sizeof|operator)$")
      list(APPEND names "${name}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
  message(FATAL_ERROR "no type or function defined in ${SOURCES}: nothing to look for")
endif()

file(STRINGS "${FILE}" traces REGEX "12test_support")
if(DEFINED MAP)
  file(READ "${MAP}" map)
  # What comes before lists the sections the linker dropped.
  string(FIND "${map}" "Linker script and memory map" kept)
  if(kept LESS 0)
    message(FATAL_ERROR "${MAP} is no link map")
  endif()
  string(SUBSTRING "${map}" ${kept} -1 map)
  string(REGEX MATCHALL "[^\n]*(12test_support|test_support::)[^\n]*" mapTraces "${map}")
  list(APPEND traces ${mapTraces})
endif()

set(found "")
foreach(name IN LISTS names)
  string(LENGTH "${name}" length)
  foreach(trace IN LISTS traces)
    string(FIND "${trace}" "${length}${name}" mangled)
    string(FIND "${trace}" "::${name}" demangled)
    if(mangled GREATER_EQUAL 0 OR demangled GREATER_EQUAL 0)
      list(APPEND found "${name}")
      break()
    endif()
  endforeach()
endforeach()
# Test code that the sources do not name (a header's inline helper) is test
# code all the same.
if(traces AND NOT found)
  set(found "test_support")
endif()

get_filename_component(program "${FILE}" NAME)
string(REPLACE ";" " " foundText "${found}")
if(DEFINED EXPECT)
  foreach(name IN LISTS expected)
    if(NOT name IN_LIST found)
      message(FATAL_ERROR "the test-code check should find ${name} in ${program}; it found: ${foundText}")
    endif()
  endforeach()
elseif(found)
  message(FATAL_ERROR "${program} holds test code: ${foundText}")
endif()
if(DEFINED STAMP)
  file(WRITE "${STAMP}" "${names}\n")
endif()
