# Helpers that make a library, its tests and its benchmarks in a few lines.

set(TESK_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
option(TESK_TESTS "Build the test programs by default" ON)
set(TESK_UNITY_BATCH 16 CACHE STRING "Sources per unity unit")

# LeakSanitizer options of every test: the suppressions of Qt's own allocations.
set(TESK_LSAN_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan-suppressions.txt")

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

# tesk_add_library(<target> OUTPUT <name> EXPORT <PREFIX> [QT] [LIBS ...] [INCLUDES ...]
#                  [PRIVATE_INCLUDES ...] [ROOT_PRIVATE])
# Builds a shared library from every source below the current folder, with hidden symbol
# visibility: only what the <PREFIX>_EXPORT macro marks is exported. <PREFIX>_LIBRARY is
# defined while building. The current folder and INCLUDES are the public include folders
# (ROOT_PRIVATE keeps the current folder private).
# PRIVATE_INCLUDES are the internal and platform folders. With them the sources are compiled
# once into <target>_objects (set private compile settings there), linked into the shared
# library and into <target>_internal, a static library with the private folders public, for
# the library's own tests, which reach its internals.
function(tesk_add_library target)
    cmake_parse_arguments(A "QT;ROOT_PRIVATE" "OUTPUT;EXPORT" "LIBS;INCLUDES;PRIVATE_INCLUDES"
        ${ARGN})
    tesk_collect_sources(_src "${CMAKE_CURRENT_SOURCE_DIR}")
    tesk_check_export_header("${CMAKE_CURRENT_SOURCE_DIR}" ${A_EXPORT})
    set(_public ${A_INCLUDES})
    set(_private ${A_PRIVATE_INCLUDES})
    if(A_ROOT_PRIVATE)
        list(APPEND _private "${CMAKE_CURRENT_SOURCE_DIR}")
    else()
        list(PREPEND _public "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    if(A_QT)
        set(_automoc ON)
    else()
        set(_automoc OFF)
    endif()

    if(_private)
        set(_compiled ${target}_objects)
        add_library(${_compiled} OBJECT ${_src})
        set_target_properties(${_compiled} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        add_library(${target} SHARED $<TARGET_OBJECTS:${_compiled}>)
        add_library(${target}_internal STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${_compiled}>)
        target_include_directories(${target}_internal PUBLIC ${_public} ${_private})
        target_link_libraries(${target}_internal PUBLIC ${A_LIBS})
    else()
        set(_compiled ${target})
        add_library(${target} SHARED ${_src})
    endif()
    set_target_properties(${_compiled} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        AUTOMOC ${_automoc}
        UNITY_BUILD ${TESK_UNITY}
        UNITY_BUILD_BATCH_SIZE ${TESK_UNITY_BATCH})
    target_compile_definitions(${_compiled} PRIVATE ${A_EXPORT}_LIBRARY)
    target_include_directories(${_compiled} PUBLIC ${_public})
    if(_private)
        target_include_directories(${_compiled} PRIVATE ${_private})
        target_link_libraries(${_compiled} PUBLIC ${A_LIBS})
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT})
    target_include_directories(${target} PUBLIC ${_public})
    target_link_libraries(${target} PUBLIC ${A_LIBS})
    set_property(TARGET ${target} PROPERTY TESK_PRIVATE_INCLUDES ${_private})
    if(A_QT)
        target_precompile_headers(${_compiled} PRIVATE ${TESK_QT_PCH})
    endif()
endfunction()

# Warns when a library folder has no export header defining <PREFIX>_EXPORT with separate
# export and import branches (the usual form is <name>_global.h).
function(tesk_check_export_header dir prefix)
    file(GLOB_RECURSE _headers "${dir}/*_global.h" "${dir}/*_export.h")
    foreach(_h ${_headers})
        file(READ "${_h}" _text)
        if(_text MATCHES "${prefix}_LIBRARY" AND _text MATCHES "define ${prefix}_EXPORT")
            return()
        endif()
    endforeach()
    message(WARNING "${dir}: no export header defines ${prefix}_EXPORT for ${prefix}_LIBRARY")
endfunction()

# tesk_add_probe(<library> SOURCE <file> [PRIVATE_HEADERS <header> ...])
# Checks the public boundary of a library in the test run: the probe program is compiled
# against the library's public include folders alone, linked to the shared library and run;
# each PRIVATE_HEADERS entry must not compile from there; and the shared library must export
# no symbol of a class whose header lies in one of its private include folders.
function(tesk_add_probe library)
    cmake_parse_arguments(A "" "SOURCE" "PRIVATE_HEADERS" ${ARGN})
    if(NOT TESK_TESTS)
        return()
    endif()
    set(_probe ${library}_probe)
    add_executable(${_probe} "${A_SOURCE}")
    target_link_libraries(${_probe} PRIVATE ${library})
    set_target_properties(${_probe} PROPERTIES AUTOMOC OFF)
    add_test(NAME ${_probe} COMMAND ${_probe})
    set_tests_properties(${_probe} PROPERTIES LABELS "probe" TIMEOUT 60)

    set(_n 0)
    foreach(_header ${A_PRIVATE_HEADERS})
        math(EXPR _n "${_n} + 1")
        set(_unit "${CMAKE_CURRENT_BINARY_DIR}/${_probe}_private${_n}.cpp")
        file(WRITE "${_unit}" "#include \"${_header}\"\n")
        add_library(${_probe}_private${_n} OBJECT EXCLUDE_FROM_ALL "${_unit}")
        target_link_libraries(${_probe}_private${_n} PRIVATE ${library})
        set_target_properties(${_probe}_private${_n} PROPERTIES AUTOMOC OFF)
        # The check compiles that one unit with the target's own flags. Building the target
        # would first bring its library's whole chain up to date, and a tree whose objects were
        # pruned after its build would compile all of it again inside the check.
        add_test(NAME ${_probe}_private${_n}
            COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                -DTARGET=${_probe}_private${_n} -DHEADER=${_header}
                "-DOBJECT=$<TARGET_OBJECTS:${_probe}_private${_n}>"
                "-DGENERATOR=${CMAKE_GENERATOR}" "-DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}"
                -P "${TESK_CMAKE_DIR}/TeskCheckNotCompiling.cmake")
        set_tests_properties(${_probe}_private${_n} PROPERTIES LABELS "probe" TIMEOUT 120
            RUN_SERIAL TRUE)
    endforeach()

    get_target_property(_private ${library} TESK_PRIVATE_INCLUDES)
    if(_private)
        add_test(NAME ${_probe}_exports
            COMMAND ${CMAKE_COMMAND} "-DLIBRARY=$<TARGET_FILE:${library}>"
                "-DPRIVATE_DIRS=${_private}" -P "${TESK_CMAKE_DIR}/TeskCheckExports.cmake")
        set_tests_properties(${_probe}_exports PROPERTIES LABELS "probe" TIMEOUT 60)
    endif()
endfunction()

# Compile options added after the build type's own to the test programs and their support
# code, and to the benchmark programs. The test script's optimised tree compiles the test code
# at -O1 (the libraries under test keep -O2; a tenth less build time) and the benchmark
# programs, which it only builds so they keep compiling and never runs, at -O0 (a third less).
set(TESK_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test programs")
set(TESK_BENCH_COMPILE_OPTIONS "" CACHE STRING
    "Extra compile options of the benchmark programs (-O0: they build, their numbers mean nothing)")

# tesk_add_tests(DIR <dir> LIBS ... [QT] [LABELS ...] [SUPPORT <files>] [TIMEOUT s]
#                [OWN_FOLDER <name>] [PCH <header>...])
# One test executable per tst_*.cpp in <dir>, each registered with CTest.
# Files in SUPPORT are built once into <Folder>_testsupport, linked into every executable.
# OWN_FOLDER puts each program in a folder of its own, <build>/bin/<name>/<test>, for tests
# that keep files beside their program (the driver database). PCH adds headers that most of the
# folder's programs include (<QtWidgets>, a test kit's header) to the folder's precompiled
# header.
function(tesk_add_tests)
    cmake_parse_arguments(A "QT" "DIR;TIMEOUT;OWN_FOLDER" "LIBS;LABELS;SUPPORT;PCH" ${ARGN})
    # Without TESK_TESTS the targets and tests still exist (settings on them keep working),
    # but nothing is built by default.
    set(_exclude "")
    if(NOT TESK_TESTS)
        set(_exclude EXCLUDE_FROM_ALL)
    endif()
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    file(GLOB _tests CONFIGURE_DEPENDS "${A_DIR}/tst_*.cpp")
    list(SORT _tests)
    get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    string(REPLACE "-" "" _folder "${_folder}")
    if(A_QT)
        set(_automoc ON)
    else()
        set(_automoc OFF)
    endif()

    # Support files are built once into a static library shared by the folder's tests.
    set(_support "")
    if(A_SUPPORT AND _tests)
        set(_support "${_folder}_testsupport")
        if(NOT TARGET ${_support})
            add_library(${_support} STATIC ${_exclude} ${A_SUPPORT})
            set_target_properties(${_support} PROPERTIES AUTOMOC ${_automoc})
            set(_support_dirs "")
            foreach(_f ${A_SUPPORT})
                get_filename_component(_d "${_f}" DIRECTORY)
                list(APPEND _support_dirs "${_d}")
            endforeach()
            list(REMOVE_DUPLICATES _support_dirs)
            target_include_directories(${_support} PUBLIC ${_support_dirs} "${A_DIR}")
            target_link_libraries(${_support} PUBLIC ${A_LIBS})
            target_compile_options(${_support} PRIVATE ${TESK_TEST_COMPILE_OPTIONS})
            # Compiled in unity units like the libraries: the kit's sources share most headers.
            set_target_properties(${_support} PROPERTIES
                UNITY_BUILD ${TESK_UNITY} UNITY_BUILD_BATCH_SIZE ${TESK_UNITY_BATCH})
            if(A_QT)
                target_link_libraries(${_support} PUBLIC Qt5::Test)
            endif()
        endif()
    endif()

    # One precompiled header per folder and library set: every test program of the folder
    # that links the same libraries (so compiles with the same flags) reuses the first one's.
    # A set of one or two programs compiles faster without: the header costs more to build
    # than it saves.
    string(MD5 _pch_key "${CMAKE_CURRENT_SOURCE_DIR};${A_LIBS};${A_PCH}")
    get_property(_first GLOBAL PROPERTY TESK_TEST_PCH_${_pch_key})
    list(LENGTH _tests _count)
    set(_pch ON)
    if(NOT _first AND _count LESS 3)
        set(_pch OFF)
    endif()
    foreach(_file ${_tests})
        get_filename_component(_name "${_file}" NAME_WE)
        set(_exe "${_folder}_${_name}")
        add_executable(${_exe} ${_exclude} "${_file}")
        set_target_properties(${_exe} PROPERTIES AUTOMOC ${_automoc})
        target_include_directories(${_exe} PRIVATE "${A_DIR}")
        target_link_libraries(${_exe} PRIVATE ${A_LIBS} ${_support})
        target_compile_options(${_exe} PRIVATE ${TESK_TEST_COMPILE_OPTIONS})
        if(A_QT)
            target_link_libraries(${_exe} PRIVATE Qt5::Test)
            if(_pch AND _first)
                target_precompile_headers(${_exe} REUSE_FROM ${_first})
            elseif(_pch)
                target_precompile_headers(${_exe} PRIVATE ${TESK_QT_PCH} <QtTest> ${A_PCH})
                set(_first ${_exe})
                set_property(GLOBAL PROPERTY TESK_TEST_PCH_${_pch_key} ${_exe})
            endif()
            tesk_test_moc(${_exe} "${_file}")
        endif()
        if("tsan" IN_LIST A_LABELS)
            add_dependencies(tesk_tsan_tests ${_exe})
        endif()
        add_test(NAME ${_exe} COMMAND ${_exe})
        set_tests_properties(${_exe} PROPERTIES
            TIMEOUT ${A_TIMEOUT}
            LABELS "${A_LABELS}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESK_SOURCE_DIR=${CMAKE_SOURCE_DIR};LSAN_OPTIONS=${TESK_LSAN_OPTIONS}")
        if(DEFINED TESK_TEST_COST_${_exe})
            set_tests_properties(${_exe} PROPERTIES COST ${TESK_TEST_COST_${_exe}})
        endif()
        if(A_OWN_FOLDER)
            set_target_properties(${_exe} PROPERTIES
                RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin/${A_OWN_FOLDER}/${_name}")
        endif()
    endforeach()
endfunction()

# The moc step of a test program whose source includes its own moc output ("tst_x.moc") and
# whose classes have only private slots: one moc run on that file, with the compiler's
# predefined macros and the program's definitions. Such slots take no argument of a type
# declared in a header, so moc need not search the include folders, which is most of an
# automatic moc step's time; headers it does read are tracked by its dependency file. Signals,
# public slots, invokables and properties may take such types, whose registration moc writes
# only when it has read their headers: those programs keep the automatic moc step.
# Written only when changed: every test program's moc step depends on it, so a new copy at each
# configure would rebuild every test program.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dM -E -x c++ /dev/null
    OUTPUT_FILE "${CMAKE_BINARY_DIR}/tesk_moc_predefs.h.new" RESULT_VARIABLE _tesk_predefs_failed)
if(NOT _tesk_predefs_failed)
    file(COPY_FILE "${CMAKE_BINARY_DIR}/tesk_moc_predefs.h.new" "${CMAKE_BINARY_DIR}/tesk_moc_predefs.h"
        ONLY_IF_DIFFERENT)
endif()
function(tesk_test_moc exe file)
    get_filename_component(_name "${file}" NAME_WE)
    file(READ "${file}" _text)
    if(_tesk_predefs_failed OR NOT _text MATCHES "#include \"${_name}\\.moc\""
       OR _text MATCHES "(signals|Q_SIGNALS|public slots|protected slots|Q_SLOTS)[ \t]*:|Q_INVOKABLE|Q_PROPERTY")
        # A program's moc compilation unit is empty when its source includes the moc output:
        # without the precompiled header it compiles in no time.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${exe}_autogen/mocs_compilation.cpp"
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        return()
    endif()
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${exe}_moc")
    set(_out "${_dir}/${_name}.moc")
    set(_defs "$<TARGET_PROPERTY:${exe},COMPILE_DEFINITIONS>")
    add_custom_command(OUTPUT "${_out}"
        COMMAND Qt5::moc --include "${CMAKE_BINARY_DIR}/tesk_moc_predefs.h"
            "$<$<BOOL:${_defs}>:-D$<JOIN:${_defs},;-D>>"
            --output-dep-file --dep-file-path "${_out}.d" -o "${_out}" "${file}"
        DEPENDS "${file}" Qt5::moc
        DEPFILE "${_out}.d"
        COMMENT "Moc of ${_name}.cpp"
        COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${exe} PRIVATE "${_out}")
    target_include_directories(${exe} PRIVATE "${_dir}")
    set_target_properties(${exe} PROPERTIES AUTOMOC OFF)
endfunction()

# tesk_add_bench(<target> SOURCES ... LIBS ... [QT]): a benchmark program, not a test.
# QT runs moc on its sources. The target tesk_benches builds every benchmark program; with
# TESK_BENCH_SEPARATE they are left out of the default build and only that target builds them
# (the test script's optimised tree builds them beside its suites' run, on processors the
# suites leave idle).
option(TESK_BENCH_SEPARATE "Leave the benchmark programs out of the default build (target tesk_benches)" OFF)
if(NOT TARGET tesk_benches)
    add_custom_target(tesk_benches)
endif()
function(tesk_add_bench target)
    cmake_parse_arguments(A "QT" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TESK_BENCH)
        return()
    endif()
    set(_exclude "")
    if(TESK_BENCH_SEPARATE)
        set(_exclude EXCLUDE_FROM_ALL)
    endif()
    add_executable(${target} ${_exclude} ${A_SOURCES})
    add_dependencies(tesk_benches ${target})
    if(A_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    else()
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
    target_link_libraries(${target} PRIVATE ${A_LIBS})
    target_compile_options(${target} PRIVATE ${TESK_BENCH_COMPILE_OPTIONS})
endfunction()

# Tests labelled "tsan" are also run in a separate ThreadSanitizer build; this target builds them.
if(NOT TARGET tesk_tsan_tests)
    add_custom_target(tesk_tsan_tests)
endif()

# tesk_add_fuzzer(<target> SOURCES ... LIBS ... [SEEDS <folder>] [COVERAGE <pattern>...]): a
# libFuzzer target, built only with TESK_FUZZ=ON (clang, in the sanitizer tree). The libraries
# in LIBS that are built here get coverage instrumentation, which guides the fuzzer; the other
# targets of the tree stay as they are. COVERAGE limits that instrumentation to the functions
# whose mangled names contain one of the patterns (a namespace such as "quorvel7CoreLib3Zip"),
# so a large library's other code runs as before in its suites; a target without COVERAGE
# instruments its libraries whole. SEEDS names a folder of seed inputs, which the test script
# hands to the fuzzer (linked as fuzz-seeds/<target> in the tree). The test script runs each
# target for a bounded time.
if(NOT TARGET tesk_fuzzers)
    add_custom_target(tesk_fuzzers)
endif()
function(tesk_add_fuzzer target)
    cmake_parse_arguments(A "" "SEEDS" "SOURCES;LIBS;COVERAGE" ${ARGN})
    if(NOT TESK_FUZZ)
        return()
    endif()
    if(A_SEEDS)
        file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz-seeds")
        file(CREATE_LINK "${A_SEEDS}" "${CMAKE_BINARY_DIR}/fuzz-seeds/${target}" SYMBOLIC)
    endif()
    add_executable(${target} ${A_SOURCES})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
    # The allow lists of all targets on one library add up; "fun:*" allows everything.
    set(_allow "src:*\n")
    if(A_COVERAGE)
        foreach(_pattern ${A_COVERAGE})
            string(APPEND _allow "fun:*${_pattern}*\n")
        endforeach()
    else()
        string(APPEND _allow "fun:*\n")
    endif()
    # Named by content: a changed list changes the command line, so the library recompiles.
    string(MD5 _allowHash "${_allow}")
    set(_allowFile "${CMAKE_BINARY_DIR}/fuzz-coverage/${target}-${_allowHash}.txt")
    file(WRITE "${_allowFile}" "${_allow}")
    foreach(_lib ${A_LIBS})
        # A library with private folders is compiled in its _objects target.
        set(_compiled ${_lib})
        if(TARGET ${_lib}_objects)
            set(_compiled ${_lib}_objects)
        endif()
        if(TARGET ${_compiled})
            get_target_property(_imported ${_compiled} IMPORTED)
            if(NOT _imported)
                target_compile_options(${_compiled} PRIVATE -fsanitize=fuzzer-no-link
                    "-fsanitize-coverage-allowlist=${_allowFile}")
            endif()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    add_dependencies(tesk_fuzzers ${target})
endfunction()
