# Compiler settings shared by every target.

find_program(TESK_CCACHE ccache)
if(TESK_CCACHE)
    # Paths relative to the source root so a fresh clone elsewhere hits the cache.
    set(_launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${TESK_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

add_compile_options(-Wall -Wextra -Wformat -Wformat-security
    "-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=")
# Ninja names sources relative to a build folder inside the tree (../../CoreLib/...):
# __FILE__ stays repo-relative in that case too.
file(RELATIVE_PATH _src_from_build "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}")
string(REGEX REPLACE "/+$" "" _src_from_build "${_src_from_build}")
if(_src_from_build MATCHES "^\\.\\.")
    add_compile_options("-fmacro-prefix-map=${_src_from_build}/=")
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Precompiled headers and ccache need stable debug paths.
    add_compile_options("-fdebug-prefix-map=${CMAKE_SOURCE_DIR}/=")
endif()

# Debug information. TESK_LINE_TABLES keeps only what a sanitizer report or a backtrace needs
# (file, line and function names, no variables or types): the test trees build several times
# faster to link and a fraction of the size, and every report still names file:line.
option(TESK_LINE_TABLES "Debug information of line tables only" OFF)
if(TESK_LINE_TABLES)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(_tesk_g -gline-tables-only)
    else()
        set(_tesk_g -g1)
    endif()
    foreach(_lang C CXX)
        foreach(_config DEBUG RELWITHDEBINFO RELEASE)
            string(REGEX REPLACE "(^| )-g( |$)" "\\1${_tesk_g}\\2" CMAKE_${_lang}_FLAGS_${_config}
                "${CMAKE_${_lang}_FLAGS_${_config}}")
        endforeach()
    endforeach()
endif()

# Compressed debug sections: a debug build's objects are mostly debug data.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz TESK_HAVE_COMPRESSED_DEBUG)
if(TESK_HAVE_COMPRESSED_DEBUG)
    add_compile_options(-gz)
    add_link_options(-gz)
endif()

# A unity unit is one archive member: a program that needs one function of it would link the
# whole unit and everything it refers to. One section per function and object lets the
# linker keep only what the program reaches.
if(TESK_UNITY)
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--gc-sections>)
endif()

# The installed programs (TESK_INSTALLED, set by cmake/TeskInstall.cmake) stay position-
# independent whatever the tree: the operating system then loads them at a random address.
if(TESK_NO_PIE)
    add_link_options("$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<NOT:$<BOOL:$<TARGET_PROPERTY:TESK_INSTALLED>>>>:-no-pie>")
endif()

# The fastest linker at hand: several hundred test programs are linked per build.
include(CheckLinkerFlag)
set(TESK_LINKER "" CACHE STRING
    "Linker passed as -fuse-ld (empty: mold, else lld, when present; lld first under ASan)")
# An AddressSanitizer program refers to every instrumented global through the start and stop
# symbols of their metadata section. lld drops the metadata of globals nothing reaches, and
# with it their code; mold keeps it all: a test program of the OCA stack then links its whole
# library, 90 MB in 2.5 s instead of 8 MB in 1.3 s.
set(_tesk_linkers mold lld)
if(TESK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_tesk_linkers lld mold)
endif()
if(NOT TESK_LINKER)
    foreach(_ld ${_tesk_linkers})
        find_program(_tesk_ld_${_ld} NAMES ld.${_ld} ${_ld})
        if(_tesk_ld_${_ld})
            check_linker_flag(CXX -fuse-ld=${_ld} TESK_LINKER_${_ld}_WORKS)
            if(TESK_LINKER_${_ld}_WORKS)
                set(TESK_LINKER ${_ld} CACHE STRING "" FORCE)
                break()
            endif()
        endif()
    endforeach()
endif()
if(TESK_LINKER)
    add_link_options(-fuse-ld=${TESK_LINKER})
endif()
# Threads per link. A test tree links several hundred programs, as many at once as there are
# build jobs, so a link's own threads only add their overhead: one thread takes about a tenth
# less processor time per program. The test script sets 1; empty keeps the linker's default.
set(TESK_LINKER_THREADS "" CACHE STRING "Threads per link (mold or lld; empty: the linker's default)")
if(TESK_LINKER AND TESK_LINKER_THREADS)
    add_link_options(LINKER:--threads=${TESK_LINKER_THREADS})
endif()

if(TESK_SANITIZE AND TESK_TSAN)
    message(FATAL_ERROR "TESK_SANITIZE and TESK_TSAN exclude each other")
endif()
# With clang, UBSan's checks include the enum check (a value loaded into an enum outside the
# enum's range), which gcc does not make in C++. The fuzz targets live in this tree and share it.
if(TESK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Each global's metadata in a section of its own, tied to the global, so that unused ones
    # are collected (clang does not on ELF by default).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fsanitize-address-globals-dead-stripping)
    endif()
endif()
# The fuzz targets live in the AddressSanitizer/UBSan tree: only the libraries they fuzz get
# coverage instrumentation besides (tesk_add_fuzzer), so no tree is built for them alone.
if(TESK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TESK_FUZZ needs clang")
    endif()
    if(NOT TESK_SANITIZE)
        message(FATAL_ERROR "TESK_FUZZ needs TESK_SANITIZE")
    endif()
endif()
if(TESK_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Link option of modules that must resolve every symbol themselves. With clang the sanitizer
# runtimes are linked into the program only, so a module leaves their symbols to it.
set(TESK_NO_UNDEFINED "-Wl,--no-undefined")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (TESK_SANITIZE OR TESK_TSAN))
    set(TESK_NO_UNDEFINED "")
endif()

# Debug output stays in every build type: product logs (the array verification log, the
# update tool's OCA framework lines) are written through it, so a build type must not change
# what they hold.
add_compile_definitions(
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
    QT_NO_FOREACH)

# The tesk_add_* helpers set AUTOMOC on each target they make; this is only the default for
# targets made without them.
set(CMAKE_AUTOMOC ON)
