# Where `cmake --install` puts the tool chain (GNU directories), and the
# helpers every folder installs its parts with. Three components, one
# Debian package each: library (libpellora), development (its header,
# pellora.pc, the CMake package) and programs (everything else).
include(GNUInstallDirs)
set(TOOLCHAIN_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The libraries only the tool chain's own programs load (the checksum
# library, the record manager, the message service and tarnex's handlers)
# live in a directory of their own, off the system's library path.
set(TOOLCHAIN_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/message-toolchain)

# Installed programs find those libraries, and Pellora where the system's
# loader does not look on its own (a prefix other than /usr), relative to
# themselves, so that an installed tree can be moved.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${TOOLCHAIN_PRIVATE_LIBDIR}")
if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
    list(APPEND CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

set(TOOLCHAIN_LIBRARY_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# install_program(TARGET [MAN PAGE]) - a program in bin, with its manual
# page in section 1 (compressed, as the system's manual pages are).
function(install_program target)
    cmake_parse_arguments(ARG "" "MAN" "" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
    if(ARG_MAN)
        get_filename_component(page ${ARG_MAN} ABSOLUTE)
        get_filename_component(name ${page} NAME)
        set(packed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
        add_custom_command(OUTPUT ${packed}
                           COMMAND ${CMAKE_COMMAND} -DIN=${page} -DOUT=${packed}
                                   -P ${TOOLCHAIN_CMAKE_DIR}/Gzip.cmake
                           DEPENDS ${page} ${TOOLCHAIN_CMAKE_DIR}/Gzip.cmake VERBATIM)
        add_custom_target(${target}_man ALL DEPENDS ${packed})
        install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
    endif()
endfunction()

# install_private_library(TARGET) - a library of the private directory; it
# finds the others there.
function(install_private_library target)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${TOOLCHAIN_PRIVATE_LIBDIR} COMPONENT programs
            PERMISSIONS ${TOOLCHAIN_LIBRARY_PERMISSIONS})
endfunction()

# install_desktop_entry(ENTRY ICON) - a desktop program's menu entry and its
# 64x64 icon, at the freedesktop.org places.
function(install_desktop_entry entry icon)
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT programs)
endfunction()
