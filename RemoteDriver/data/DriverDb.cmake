# Driver databases from the SQL text of this folder, for the build and for any folder's tests.
# Included by RemoteDriver/CMakeLists.txt; the functions work from every folder added after it.

find_program(TESK_SQLITE3 sqlite3 REQUIRED)

# drovna_build_driver_db(<output> <comment> <sql file> ...)
# Builds the driver database file output from the SQL files, run in the order given.
function(drovna_build_driver_db output comment)
    string(REPLACE ";" "|" _arg "${ARGN}")
    set(_step "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BuildDriverDb.cmake")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DSQLITE3=${TESK_SQLITE3} -DOUTPUT=${output} "-DSOURCES=${_arg}"
            -P "${_step}"
        DEPENDS ${ARGN} "${_step}"
        COMMENT "${comment}"
        VERBATIM)
endfunction()

# drovna_add_fixture_db(<target> [<sql dir> ...])
# A driver database test fixture that <target> builds: the schema, the fixture rows (one file
# per table), then the *.sql files of each given folder (relative to the calling folder), each
# folder's files in name order. Its path is the target property DROVNA_FILE, for instance
# "$<TARGET_PROPERTY:<target>,DROVNA_FILE>" in a compile definition of the test support that
# copies it beside a test program (which then depends on <target>).
function(drovna_add_fixture_db target)
    set(_sql "")
    set(_data "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    foreach(_dir "${_data}/schema" "${_data}/fixture" ${ARGN})
        get_filename_component(_dir "${_dir}" ABSOLUTE)
        file(GLOB _files CONFIGURE_DEPENDS "${_dir}/*.sql")
        list(SORT _files)
        list(APPEND _sql ${_files})
    endforeach()
    set(_db "${CMAKE_CURRENT_BINARY_DIR}/${target}/qvRemLib.db3")
    drovna_build_driver_db("${_db}" "Building the driver database fixture ${target}" ${_sql})
    add_custom_target(${target} DEPENDS "${_db}")
    set_property(TARGET ${target} PROPERTY DROVNA_FILE "${_db}")
endfunction()

# drovna_copy_shipping_db(<target>)
# Copies the shipping driver database beside the program of target whenever either is built.
function(drovna_copy_shipping_db target)
    get_target_property(_db drovna_shipping_db DROVNA_FILE)
    add_custom_target(${target}_shipping_db
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_db}"
            "$<TARGET_FILE_DIR:${target}>/qvRemLib.db3"
        VERBATIM)
    add_dependencies(${target}_shipping_db drovna_shipping_db)
    add_dependencies(${target} ${target}_shipping_db)
endfunction()
