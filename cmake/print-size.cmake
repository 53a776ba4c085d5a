# Prints the size of a built program and fails above LIMIT bytes, when given:
#   cmake -DFILE=path [-DLIMIT=bytes] -P print-size.cmake
file(SIZE "${FILE}" size)
get_filename_component(name "${FILE}" NAME)
message("${name}: ${size} bytes")
if(DEFINED LIMIT AND size GREATER LIMIT)
  message(FATAL_ERROR "${name} is larger than its limit of ${LIMIT} bytes")
endif()
