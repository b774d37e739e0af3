# add_can_plugin(<target> OUTPUT_DIR <dir> SOURCES ... [LIBS ...] [DEFINES ...] [INSTALL])
# INSTALL puts a product plug-in into <prefix>/Plugins/Interface.
# An interface plug-in: its own hidden copy of the common sources (it does not link
# libcarnit), exporting only canInterfaceLibIdent and Qt's plug-in entry points, so that
# ELF interposition cannot bind its text tables or meta-type ids to libcarnit's.
# The copy is compiled once, for all plug-ins alike.
function(_carnit_plugin_common)
    if(TARGET carnit_plugin_common)
        return()
    endif()
    add_library(carnit_plugin_common OBJECT ${CARNIT_COMMON_SOURCES})
    target_include_directories(carnit_plugin_common PRIVATE "${CARNIT_SOURCE_DIR}"
        "${CARNIT_SOURCE_DIR}/common")
    target_compile_definitions(carnit_plugin_common PRIVATE CARNIT_PLUGIN_COPY)
    target_link_libraries(carnit_plugin_common PRIVATE libstrund Qt5::Core)
    set_target_properties(carnit_plugin_common PROPERTIES
        AUTOMOC ON
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        UNITY_BUILD ${TESK_UNITY}
        UNITY_BUILD_BATCH_SIZE ${TESK_UNITY_BATCH})
endfunction()

function(add_can_plugin target)
    cmake_parse_arguments(A "INSTALL" "OUTPUT_DIR" "SOURCES;LIBS;DEFINES" ${ARGN})
    _carnit_plugin_common()
    add_library(${target} MODULE ${A_SOURCES} $<TARGET_OBJECTS:carnit_plugin_common>)
    target_include_directories(${target} PRIVATE "${CARNIT_SOURCE_DIR}"
        "${CARNIT_SOURCE_DIR}/common")
    target_compile_definitions(${target} PRIVATE CARNIT_PLUGIN_COPY ${A_DEFINES})
    target_link_libraries(${target} PRIVATE libstrund Qt5::Core ${A_LIBS})
    target_link_options(${target} PRIVATE "-Wl,--exclude-libs,ALL" ${TESK_NO_UNDEFINED}
        "-Wl,--version-script=${CARNIT_SOURCE_DIR}/CanPlugin.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CARNIT_SOURCE_DIR}/CanPlugin.map")
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        PREFIX "lib"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY "${A_OUTPUT_DIR}")
    if(A_INSTALL)
        # Installed in <prefix>/Plugins/Interface, the libraries in <prefix>/lib.
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN/../../lib")
        install(TARGETS ${target} LIBRARY DESTINATION Plugins/Interface)
    endif()
endfunction()
