# Passes when compiling TARGET's unit in BUILD_DIR fails because HEADER is not found.
# With Ninja, only the unit's own compile command runs (OBJECT is its object file): what the
# target depends on is not brought up to date first. Other generators build the target.
if(GENERATOR MATCHES "Ninja" AND MAKE_PROGRAM AND OBJECT)
    file(RELATIVE_PATH _object "${BUILD_DIR}" "${OBJECT}")
    execute_process(COMMAND "${MAKE_PROGRAM}" -C "${BUILD_DIR}" -t commands -s "${_object}"
        RESULT_VARIABLE _query OUTPUT_VARIABLE _command ERROR_VARIABLE _query_err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _query EQUAL 0 OR _command STREQUAL "")
        message(FATAL_ERROR "No compile command for ${_object} in ${BUILD_DIR}: ${_query_err}")
    endif()
    get_filename_component(_object_dir "${OBJECT}" DIRECTORY)
    file(MAKE_DIRECTORY "${_object_dir}")
    execute_process(COMMAND sh -c "${_command}" WORKING_DIRECTORY "${BUILD_DIR}"
        RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
else()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target "${TARGET}"
        RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
endif()
if(_result EQUAL 0)
    message(FATAL_ERROR "${HEADER} compiles from the public include folders")
endif()
string(REPLACE "." "\\." _escaped "${HEADER}")
# gcc: "<header>: No such file or directory"; clang: "'<header>' file not found".
if(NOT _out MATCHES "${_escaped}: No such file or directory" AND NOT _out MATCHES "'${_escaped}' file not found")
    message(FATAL_ERROR "Building ${TARGET} failed for another reason:\n${_out}")
endif()
message(STATUS "${HEADER} is not reachable from the public include folders")
