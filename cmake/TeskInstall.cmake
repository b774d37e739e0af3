# Installing: the programs in bin/, every shared library of this tree that they and the box
# plug-ins load in lib/ (found through the relative run path $ORIGIN/../lib, which
# CMAKE_INSTALL_RPATH gives every target), and the application's freedesktop desktop entry and
# icon in share/. Included after the deliverables' folders, whose install rules come first.

# The shared libraries of this tree that the targets link, directly or through static
# libraries, in out.
function(_tesk_shared_libraries out)
    set(_seen "")
    set(_todo ${ARGN})
    set(_found "")
    while(_todo)
        list(POP_FRONT _todo _item)
        # A static library's private dependencies come as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
        if(NOT TARGET "${_item}" OR "${_item}" IN_LIST _seen)
            continue()
        endif()
        list(APPEND _seen "${_item}")
        get_target_property(_imported "${_item}" IMPORTED)
        if(_imported)
            continue()
        endif()
        get_target_property(_type "${_item}" TYPE)
        if(_type STREQUAL "SHARED_LIBRARY")
            list(APPEND _found "${_item}")
        endif()
        if(NOT _type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(_links "${_item}" LINK_LIBRARIES)
            if(_links)
                list(APPEND _todo ${_links})
            endif()
        endif()
        get_target_property(_interface "${_item}" INTERFACE_LINK_LIBRARIES)
        if(_interface)
            list(APPEND _todo ${_interface})
        endif()
    endwhile()
    set(${out} "${_found}" PARENT_SCOPE)
endfunction()

function(tesk_install_runtime)
    set(_roots "")
    foreach(_program Tesk TovanUpdate helpViewer ostralink neskolink melvo)
        if(TARGET ${_program})
            list(APPEND _roots ${_program})
        endif()
    endforeach()
    _tesk_shared_libraries(_libraries ${_roots})
    list(REMOVE_ITEM _libraries melvo)
    if(_libraries)
        install(TARGETS ${_libraries} LIBRARY DESTINATION lib)
    endif()
    foreach(_program ${_roots})
        get_target_property(_type ${_program} TYPE)
        if(_type STREQUAL "EXECUTABLE")
            set_property(TARGET ${_program} PROPERTY TESK_INSTALLED ON)
        endif()
    endforeach()

    # What cmake --install installs and nothing else (no test program or test plug-in):
    # cmake --build <tree> --target tesk_deliverables.
    add_custom_target(tesk_deliverables)
    foreach(_target ${_roots} ${_libraries} tesk_system_templates drovna_shipping_db tesk_manual)
        if(TARGET ${_target})
            add_dependencies(tesk_deliverables ${_target})
        endif()
    endforeach()

    if(NOT TARGET Tesk)
        return()
    endif()
    # The desktop entry names the installed program by its path under the prefix of this
    # install (cmake --install --prefix), so it is written at install time.
    set(_desktop "${CMAKE_SOURCE_DIR}/Tesk/desktop")
    install(FILES "${_desktop}/quorvel-tesk.svg" DESTINATION share/icons/hicolor/scalable/apps)
    # The project file type, which the desktop entry opens.
    install(FILES "${_desktop}/quorvel-tesk-project.xml" DESTINATION share/mime/packages)
    install(CODE "
        file(READ \"${_desktop}/quorvel-tesk.desktop.in\" _entry)
        string(REPLACE \"@TESK_BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" _entry \"\${_entry}\")
        set(_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/quorvel-tesk.desktop\")
        message(STATUS \"Installing: \${_file}\")
        file(WRITE \"\${_file}\" \"\${_entry}\")")
    # The prefix's type and application caches, where the tools are there and the install is
    # not staged (DESTDIR: the package's own triggers make them).
    install(CODE "
        if(NOT \"\$ENV{DESTDIR}\")
            find_program(_mime update-mime-database)
            find_program(_apps update-desktop-database)
            if(_mime)
                execute_process(COMMAND \"\${_mime}\" \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
            endif()
            if(_apps)
                execute_process(COMMAND \"\${_apps}\" \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
            endif()
        endif()")
endfunction()
