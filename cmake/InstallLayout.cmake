# Where `cmake --install` puts the tool chain (GNU directories), and the
# helpers every folder installs its parts with. Five components, one
# Debian package each: library (libpellora), development (its header,
# pellora.pc, the CMake package), runtime (libmsgfile, the run-time reader
# of the message files), runtime_development (its header, msgfile.pc, the
# CMake package, the manual page) and programs (everything else).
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

# install_manual_page(PAGE COMPONENT [LINKS NAME...]) - a manual page,
# compressed as the system's manual pages are, in the section its file
# name ends in (kortel.1: man1). Each NAME (a call the page describes) is
# a link to it in the same section.
function(install_manual_page page component)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    get_filename_component(page ${page} ABSOLUTE)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
    set(packed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${packed}
                       COMMAND ${CMAKE_COMMAND} -DIN=${page} -DOUT=${packed}
                               -P ${TOOLCHAIN_CMAKE_DIR}/Gzip.cmake
                       DEPENDS ${page} ${TOOLCHAIN_CMAKE_DIR}/Gzip.cmake VERBATIM)
    add_custom_target(${name}_man ALL DEPENDS ${packed})
    set(links "")
    foreach(link ${ARG_LINKS})
        file(CREATE_LINK ${name}.gz ${CMAKE_CURRENT_BINARY_DIR}/man/${link}.${section}.gz SYMBOLIC)
        list(APPEND links ${CMAKE_CURRENT_BINARY_DIR}/man/${link}.${section}.gz)
    endforeach()
    install(FILES ${packed} ${links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()

# install_program(TARGET [MAN PAGE]) - a program in bin, with its manual
# page in section 1.
function(install_program target)
    cmake_parse_arguments(ARG "" "MAN" "" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
    if(ARG_MAN)
        install_manual_page(${ARG_MAN} programs)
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

# install_public_library(TARGET PACKAGE COMPONENT DEVELOPMENT) - a shared
# library for programs outside the tool chain too: the library in lib
# (COMPONENT); its public header, link name, TARGET.pc and the CMake
# package PACKAGE (DEVELOPMENT).
function(install_public_library target package component development)
    install(TARGETS ${target} EXPORT ${package}Targets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} NAMELINK_COMPONENT ${development}
                    PERMISSIONS ${TOOLCHAIN_LIBRARY_PERMISSIONS}
            PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${development})
    install_cmake_package(${package} ${development})
    install_pkgconfig_file(${target} ${development})
endfunction()

# install_cmake_package(NAME COMPONENT) - the CMake package NAME of the
# export set NAMETargets: find_package(NAME) gives its targets as NAME::...
# NAMEConfig.cmake.in of the calling folder is its configuration.
function(install_cmake_package name component)
    set(dir ${CMAKE_INSTALL_LIBDIR}/cmake/${name})
    install(EXPORT ${name}Targets NAMESPACE ${name}:: DESTINATION ${dir} COMPONENT ${component})
    include(CMakePackageConfigHelpers)
    configure_package_config_file(${name}Config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake
                                  INSTALL_DESTINATION ${dir})
    write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
                                     VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/${name}ConfigVersion.cmake
            DESTINATION ${dir} COMPONENT ${component})
endfunction()

# install_pkgconfig_file(NAME COMPONENT) - NAME.pc for pkg-config, from
# NAME.pc.in of the calling folder. It names the prefix it is installed
# under (cmake --install --prefix, or the package's /usr), so it is
# finished when installed.
function(install_pkgconfig_file name component)
    set(PC_PREFIX "@PC_PREFIX@")
    foreach(kind LIBDIR INCLUDEDIR)
        if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
            set(PC_${kind} "${CMAKE_INSTALL_${kind}}")
        else()
            set(PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
        endif()
    endforeach()
    configure_file(${name}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc.in @ONLY)
    install(CODE "
        set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/${name}.pc.in\" \"${CMAKE_CURRENT_BINARY_DIR}/install/${name}.pc\" @ONLY)
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
             TYPE FILE FILES \"${CMAKE_CURRENT_BINARY_DIR}/install/${name}.pc\")
    " COMPONENT ${component})
endfunction()
