# Builds a driver database file from SQL text files, in the order given.
#   cmake -DSQLITE3=<sqlite3> -DOUTPUT=<file.db3> -DSOURCES=<a.sql|b.sql> -P BuildDriverDb.cmake
set(_sql "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n")
string(REPLACE "|" ";" _sources "${SOURCES}")
foreach(_file ${_sources})
    file(READ "${_file}" _text)
    string(APPEND _sql "${_text}\n")
endforeach()
string(APPEND _sql "COMMIT;\n")
set(_script "${OUTPUT}.sql")
set(_tmp "${OUTPUT}.tmp")
get_filename_component(_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
file(WRITE "${_script}" "${_sql}")
file(REMOVE "${_tmp}")
execute_process(COMMAND "${SQLITE3}" -bail "${_tmp}"
    INPUT_FILE "${_script}"
    RESULT_VARIABLE _rc
    ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR _err)
    file(REMOVE "${_tmp}")
    message(FATAL_ERROR "sqlite3 failed on ${_script}: ${_err}")
endif()
file(RENAME "${_tmp}" "${OUTPUT}")
