# Helpers that make a library, its tests and its benchmarks in a few lines.

# Common Qt headers precompiled for every Qt-based target.
set(TESK_QT_PCH <QByteArray> <QDataStream> <QHash> <QList> <QMap> <QObject> <QString>
    <QStringList> <QVariant> <QVector>)

# Sources of a library folder: everything but tests, benchmarks and fuzzers.
function(tesk_collect_sources out dir)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.c" "${dir}/*.h")
    # Judged on the path below <dir>, so a checkout under a folder named "data" still builds.
    set(_kept "")
    foreach(_f ${_files})
        file(RELATIVE_PATH _rel "${dir}" "${_f}")
        if(NOT _rel MATCHES "(^|/)(tests|bench|fuzz|data)/")
            list(APPEND _kept "${_f}")
        endif()
    endforeach()
    set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# tesk_add_library(<target> OUTPUT <name> EXPORT <PREFIX> [QT] [LIBS ...] [INCLUDES ...])
# Builds a shared library from every source below the current folder.
# EXPORT names the export macro prefix: <PREFIX>_LIBRARY is defined while building.
function(tesk_add_library target)
    cmake_parse_arguments(A "QT" "OUTPUT;EXPORT" "LIBS;INCLUDES" ${ARGN})
    tesk_collect_sources(_src "${CMAKE_CURRENT_SOURCE_DIR}")
    add_library(${target} SHARED ${_src})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT})
    target_compile_definitions(${target} PRIVATE ${A_EXPORT}_LIBRARY)
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" ${A_INCLUDES})
    target_link_libraries(${target} PUBLIC ${A_LIBS})
    if(A_QT)
        target_precompile_headers(${target} PRIVATE ${TESK_QT_PCH})
    endif()
endfunction()

# tesk_add_tests(DIR <dir> LIBS ... [QT] [LABELS ...] [SUPPORT <files>] [TIMEOUT s])
# One test executable per tst_*.cpp in <dir>, each registered with CTest.
# Files in SUPPORT are built once into <Folder>_testsupport, linked into every executable.
function(tesk_add_tests)
    cmake_parse_arguments(A "QT" "DIR;TIMEOUT" "LIBS;LABELS;SUPPORT" ${ARGN})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    file(GLOB _tests CONFIGURE_DEPENDS "${A_DIR}/tst_*.cpp")
    list(SORT _tests)
    get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    string(REPLACE "-" "" _folder "${_folder}")

    # Support files are built once into a static library shared by the folder's tests.
    set(_support "")
    if(A_SUPPORT AND _tests)
        set(_support "${_folder}_testsupport")
        if(NOT TARGET ${_support})
            add_library(${_support} STATIC ${A_SUPPORT})
            set(_support_dirs "")
            foreach(_f ${A_SUPPORT})
                get_filename_component(_d "${_f}" DIRECTORY)
                list(APPEND _support_dirs "${_d}")
            endforeach()
            list(REMOVE_DUPLICATES _support_dirs)
            target_include_directories(${_support} PUBLIC ${_support_dirs} "${A_DIR}")
            target_link_libraries(${_support} PUBLIC ${A_LIBS})
            if(A_QT)
                target_link_libraries(${_support} PUBLIC Qt5::Test)
            endif()
        endif()
    endif()

    set(_first "")
    foreach(_file ${_tests})
        get_filename_component(_name "${_file}" NAME_WE)
        set(_exe "${_folder}_${_name}")
        add_executable(${_exe} "${_file}")
        target_include_directories(${_exe} PRIVATE "${A_DIR}")
        target_link_libraries(${_exe} PRIVATE ${A_LIBS} ${_support})
        if(A_QT)
            target_link_libraries(${_exe} PRIVATE Qt5::Test)
            if(_first)
                target_precompile_headers(${_exe} REUSE_FROM ${_first})
            else()
                target_precompile_headers(${_exe} PRIVATE ${TESK_QT_PCH} <QtTest>)
                set(_first ${_exe})
            endif()
        endif()
        if("tsan" IN_LIST A_LABELS)
            add_dependencies(tesk_tsan_tests ${_exe})
        endif()
        add_test(NAME ${_exe} COMMAND ${_exe})
        set_tests_properties(${_exe} PROPERTIES
            TIMEOUT ${A_TIMEOUT}
            LABELS "${A_LABELS}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endforeach()
endfunction()

# tesk_add_bench(<target> SOURCES ... LIBS ...): a benchmark program, not a test.
function(tesk_add_bench target)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TESK_BENCH)
        return()
    endif()
    add_executable(${target} ${A_SOURCES})
    target_link_libraries(${target} PRIVATE ${A_LIBS})
endfunction()

# Tests labelled "tsan" are also run in a separate ThreadSanitizer build; this target builds them.
if(NOT TARGET tesk_tsan_tests)
    add_custom_target(tesk_tsan_tests)
endif()

# tesk_add_fuzzer(<target> SOURCES ... LIBS ...): a libFuzzer target, built only with
# TESK_FUZZ=ON and clang. The test script runs each for a bounded time.
if(NOT TARGET tesk_fuzzers)
    add_custom_target(tesk_fuzzers)
endif()
function(tesk_add_fuzzer target)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TESK_FUZZ)
        return()
    endif()
    add_executable(${target} ${A_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    add_dependencies(tesk_fuzzers ${target})
endfunction()
