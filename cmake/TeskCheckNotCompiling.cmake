# Passes when building TARGET in BUILD_DIR fails because HEADER is not found.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target "${TARGET}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(_result EQUAL 0)
    message(FATAL_ERROR "${HEADER} compiles from the public include folders")
endif()
string(REPLACE "." "\\." _escaped "${HEADER}")
# gcc: "<header>: No such file or directory"; clang: "'<header>' file not found".
if(NOT _out MATCHES "${_escaped}: No such file or directory" AND NOT _out MATCHES "'${_escaped}' file not found")
    message(FATAL_ERROR "Building ${TARGET} failed for another reason:\n${_out}")
endif()
message(STATUS "${HEADER} is not reachable from the public include folders")
