# penvik_add_image_set(<target> NAME <name> SOURCES <files>): builds an image generator from the
# shared writer (GuiLib/imagegen/ImageWriter.cpp) and SOURCES (its tables and its main), runs it
# at build time and compiles the images it writes (with their resource file <name>.qrc, named
# <name> for Q_INIT_RESOURCE) into <target>.
get_filename_component(_penvik_imagegen "${CMAKE_CURRENT_LIST_DIR}/../imagegen" ABSOLUTE)
# Seen from every folder that calls the functions below.
set(PENVIK_IMAGEGEN_DIR "${_penvik_imagegen}" CACHE INTERNAL "The GUI library's image generator sources")

function(penvik_add_image_set target)
    cmake_parse_arguments(A "" "NAME" "SOURCES" ${ARGN})
    set(_gen "${A_NAME}_gen")
    add_executable(${_gen} ${A_SOURCES} "${PENVIK_IMAGEGEN_DIR}/ImageWriter.cpp"
        "${PENVIK_IMAGEGEN_DIR}/ImageWriter.h" "${PENVIK_IMAGEGEN_DIR}/ImageRow.h")
    target_include_directories(${_gen} PRIVATE "${PENVIK_IMAGEGEN_DIR}")
    target_link_libraries(${_gen} PRIVATE Qt5::Gui)
    set_target_properties(${_gen} PROPERTIES AUTOMOC OFF
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/imagegen")

    set(_out "${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}")
    set(_qrc "${_out}/${A_NAME}.qrc")
    set(_cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_${A_NAME}.cpp")
    add_custom_command(OUTPUT "${_qrc}"
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${_out}"
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:${_gen}> "${_out}"
        DEPENDS ${_gen}
        COMMENT "Drawing the images of ${A_NAME}")
    add_custom_command(OUTPUT "${_cpp}"
        COMMAND Qt5::rcc --name ${A_NAME} -o "${_cpp}" "${_qrc}"
        DEPENDS "${_qrc}" Qt5::rcc
        COMMENT "Compiling the images of ${A_NAME}")
    set_source_files_properties("${_cpp}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON
        SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE "${_cpp}")
endfunction()

# penvik_add_images(<target>): the GUI library's own image set.
function(penvik_add_images target)
    file(GLOB _gen_sources CONFIGURE_DEPENDS "${PENVIK_IMAGEGEN_DIR}/*.cpp" "${PENVIK_IMAGEGEN_DIR}/*.h")
    list(FILTER _gen_sources EXCLUDE REGEX "/ImageWriter\\.(cpp|h)$|/ImageRow\\.h$")
    penvik_add_image_set(${target} NAME penvik_images SOURCES ${_gen_sources})
endfunction()
