# TESK_MOC_CACHE: every AUTOMOC target runs moc through a wrapper that keeps its outputs in the
# folder named by the environment variable TESK_MOC_CACHE_DIR at build time (plain moc when it
# is unset). The test script builds three trees of the same sources: with one folder for its
# run, moc runs once per header instead of three times (each run reads some 700 Qt headers).
option(TESK_MOC_CACHE "Run AUTOMOC's moc through the cache of \$TESK_MOC_CACHE_DIR" OFF)

function(_tesk_moc_cache_targets dir wrapper)
    get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target ${_targets})
        get_target_property(_automoc ${_target} AUTOMOC)
        if(_automoc)
            set_target_properties(${_target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
        endif()
    endforeach()
    get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(_subdir ${_subdirs})
        _tesk_moc_cache_targets("${_subdir}" "${wrapper}")
    endforeach()
endfunction()

# Called once every target exists.
function(tesk_use_moc_cache)
    if(NOT TESK_MOC_CACHE)
        return()
    endif()
    get_target_property(TESK_MOC_REAL Qt5::moc IMPORTED_LOCATION)
    set(_wrapper "${CMAKE_BINARY_DIR}/tesk-moc-cached")
    configure_file("${TESK_CMAKE_DIR}/TeskMocCache.sh.in" "${_wrapper}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    _tesk_moc_cache_targets("${CMAKE_SOURCE_DIR}" "${_wrapper}")
endfunction()
