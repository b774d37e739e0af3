# penvik_add_gui_tests(DIR <dir> LIBS ... [LABELS ...] [SUPPORT ...] [GOLDEN <dir>] [PCH ...])
# One GUI test executable per tst_*.cpp in <dir>, built with the shared GUI test harness of
# GuiLib/tests/support: offscreen platform, C locale, fixed fonts (FONTCONFIG_FILE), render
# helpers and golden screenshots in <dir>/golden (or GOLDEN). Failed screenshot checks write
# the actual and a difference image below <build>/test-output/<test>. The folder's precompiled
# header holds <QtWidgets> and the harness's header besides the headers in PCH.
get_filename_component(_penvik_support "${CMAKE_CURRENT_LIST_DIR}/../tests/support" ABSOLUTE)
# Seen from every folder that adds GUI tests, the application's included.
set(PENVIK_TEST_SUPPORT_DIR "${_penvik_support}" CACHE INTERNAL "The GUI test harness")

function(penvik_add_gui_tests)
    cmake_parse_arguments(A "" "DIR;GOLDEN" "LIBS;LABELS;SUPPORT;PCH" ${ARGN})
    if(NOT A_GOLDEN)
        set(A_GOLDEN "${A_DIR}/golden")
    endif()
    file(GLOB _support CONFIGURE_DEPENDS
        "${PENVIK_TEST_SUPPORT_DIR}/*.cpp" "${PENVIK_TEST_SUPPORT_DIR}/*.h")
    tesk_add_tests(DIR "${A_DIR}" QT LIBS ${A_LIBS} Qt5::Widgets tesk_testsupport
        SUPPORT ${_support} ${A_SUPPORT} LABELS gui ${A_LABELS}
        PCH <QtWidgets> "${PENVIK_TEST_SUPPORT_DIR}/GuiTestSupport.h" ${A_PCH})

    get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    string(REPLACE "-" "" _folder "${_folder}")
    if(TARGET ${_folder}_testsupport)
        target_compile_definitions(${_folder}_testsupport PRIVATE
            PENVIK_FONTCONFIG_FILE="${PENVIK_TEST_SUPPORT_DIR}/fonts.conf")
    endif()
    file(GLOB _tests CONFIGURE_DEPENDS "${A_DIR}/tst_*.cpp")
    foreach(_file ${_tests})
        get_filename_component(_name "${_file}" NAME_WE)
        set(_test "${_folder}_${_name}")
        # Started by hand from any folder, the suite still finds its goldens in the source tree
        # (the same definition for every suite: they share precompiled headers).
        target_compile_definitions(${_test} PRIVATE PENVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        set_property(TEST ${_test} APPEND PROPERTY ENVIRONMENT
            "LC_ALL=C.UTF-8"
            "TZ=UTC"
            "QT_AUTO_SCREEN_SCALE_FACTOR=0"
            "FONTCONFIG_FILE=${PENVIK_TEST_SUPPORT_DIR}/fonts.conf"
            "PENVIK_GOLDEN_DIR=${A_GOLDEN}"
            "PENVIK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output/${_test}")
    endforeach()
endfunction()

# penvik_add_layout_matrix(TEST <tst_name> FUNCTIONS <test function> ...)
# Runs the named functions of a GUI test again at the font resolutions 72, 96 and 144 dpi and
# the device pixel ratios 1 and 2 (offscreen screens set by QT_FONT_DPI and QT_SCALE_FACTOR), so
# that a layout which fits only one of them fails. The test harness renders and records at the
# screen's resolution, so golden functions among them compare with the same goldens at ratio 1
# and with the "@2x" goldens at ratio 2. One CTest entry per setting, no new build.
function(penvik_add_layout_matrix)
    cmake_parse_arguments(A "" "TEST" "FUNCTIONS" ${ARGN})
    _penvik_add_screen_runs("${A_TEST}" "${A_FUNCTIONS}" "72;96;144" "1;2")
endfunction()

# penvik_add_fractional_scales(TEST <tst_name> FUNCTIONS <test function> ...)
# Runs the named functions again at the device pixel ratios 1.25 and 1.5 (a desktop at 125 %
# and 150 %), where a text measured in one unit and drawn in another pixel is cut first. Only
# for functions that measure texts against their items: there are no goldens at these ratios.
function(penvik_add_fractional_scales)
    cmake_parse_arguments(A "" "TEST" "FUNCTIONS" ${ARGN})
    _penvik_add_screen_runs("${A_TEST}" "${A_FUNCTIONS}" "" "1.25;1.5")
endfunction()

# One CTest entry of the test's functions per font resolution (none: the suite's own) and
# ratio, named <target>[_dpi<dpi>]_x<ratio> (a ratio's point as "_").
function(_penvik_add_screen_runs test functions dpis ratios)
    get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    string(REPLACE "-" "" _folder "${_folder}")
    set(_target "${_folder}_${test}")
    get_test_property(${_target} ENVIRONMENT _environment)
    if(NOT dpis)
        set(dpis "-")
    endif()
    foreach(_dpi ${dpis})
        foreach(_ratio ${ratios})
            string(REPLACE "." "_" _name "${_ratio}")
            if(_dpi STREQUAL "-")
                set(_test "${_target}_x${_name}")
                set(_screen "QT_SCALE_FACTOR=${_ratio}")
            else()
                set(_test "${_target}_dpi${_dpi}_x${_name}")
                set(_screen "QT_FONT_DPI=${_dpi};QT_SCALE_FACTOR=${_ratio}")
            endif()
            add_test(NAME ${_test} COMMAND ${_target} ${functions})
            set_tests_properties(${_test} PROPERTIES
                ENVIRONMENT "${_environment};${_screen}"
                LABELS "gui;guilib"
                TIMEOUT 60)
        endforeach()
    endforeach()
endfunction()
