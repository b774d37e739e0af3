# penvik_add_images(<target>): builds the image generator, runs it at build time and compiles
# the images it writes (with their resource file) into <target>.
function(penvik_add_images target)
    set(_src "${CMAKE_CURRENT_SOURCE_DIR}/imagegen")
    file(GLOB _gen_sources CONFIGURE_DEPENDS "${_src}/*.cpp" "${_src}/*.h")
    add_executable(penvik_imagegen ${_gen_sources})
    target_link_libraries(penvik_imagegen PRIVATE Qt5::Gui)
    set_target_properties(penvik_imagegen PROPERTIES AUTOMOC OFF
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/imagegen")

    set(_out "${CMAKE_CURRENT_BINARY_DIR}/images")
    set(_qrc "${_out}/penvik_images.qrc")
    set(_cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_penvik_images.cpp")
    add_custom_command(OUTPUT "${_qrc}"
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${_out}"
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:penvik_imagegen> "${_out}"
        DEPENDS penvik_imagegen
        COMMENT "Drawing the GUI library's images")
    add_custom_command(OUTPUT "${_cpp}"
        COMMAND Qt5::rcc --name penvik_images -o "${_cpp}" "${_qrc}"
        DEPENDS "${_qrc}" Qt5::rcc
        COMMENT "Compiling the GUI library's images")
    set_source_files_properties("${_cpp}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON
        SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE "${_cpp}")
endfunction()
