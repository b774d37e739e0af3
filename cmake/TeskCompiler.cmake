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

# Compressed debug sections: a debug build's objects are mostly debug data.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz TESK_HAVE_COMPRESSED_DEBUG)
if(TESK_HAVE_COMPRESSED_DEBUG)
    add_compile_options(-gz)
    add_link_options(-gz)
endif()

if(TESK_SANITIZE AND TESK_TSAN)
    message(FATAL_ERROR "TESK_SANITIZE and TESK_TSAN exclude each other")
endif()
if(TESK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TESK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TESK_FUZZ needs clang")
    endif()
    # Libraries get coverage instrumentation; the fuzz targets add the libFuzzer main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TESK_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

add_compile_definitions(
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
    QT_NO_FOREACH
    $<$<CONFIG:Release>:QT_NO_DEBUG_OUTPUT>)

# The tesk_add_* helpers set AUTOMOC on each target they make; this is only the default for
# targets made without them.
set(CMAKE_AUTOMOC ON)
