# Debian packages, made by `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (tests/packaging/debian.sh shows the steps):
#   libpellora1        the library (component library)
#   libpellora-dev     its header, link name, pellora.pc, the CMake package (development)
#   libmsgfile1        the run-time reader of the message files (runtime)
#   libmsgfile-dev     its header, link name, msgfile.pc, the CMake package
#                      and its manual page (runtime_development)
#   message-toolchain  the programs (msgfile among them), their private
#                      libraries, manual pages, desktop entries and icons
#                      (programs)
# The library dependencies of each are read from its binaries (dpkg-shlibdeps).
set(TOOLCHAIN_PACKAGE_MAINTAINER "Message tool chain developers <maintainers@message-toolchain.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages: a name and an address")
set(TOOLCHAIN_PACKAGE_SOURCE message-toolchain)

set(packages library development runtime runtime_development programs)
set(library_package libpellora${PELLORA_SOVERSION})
set(development_package libpellora-dev)
set(runtime_package libmsgfile${MSGFILE_SOVERSION})
set(runtime_development_package libmsgfile-dev)
set(programs_package ${TOOLCHAIN_PACKAGE_SOURCE})

# Every package carries its copyright and changelog, as Debian's do.
string(TIMESTAMP CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(CHANGELOG_SOURCE ${TOOLCHAIN_PACKAGE_SOURCE})
set(CHANGELOG_MAINTAINER ${TOOLCHAIN_PACKAGE_MAINTAINER})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_BINARY_DIR}/packaging/changelog
                           -DOUT=${PROJECT_BINARY_DIR}/packaging/changelog.gz -P ${TOOLCHAIN_CMAKE_DIR}/Gzip.cmake
                   DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
foreach(component ${packages})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${${component}_package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME ${TOOLCHAIN_PACKAGE_SOURCE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TOOLCHAIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${TOOLCHAIN_PACKAGE_SOURCE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs need libpellora.so.1 of the library package, and msgfile
# libmsgfile.so.1 of the runtime package: their files lie beside the
# programs' while the packages are made (the dependencies on them are the
# component dependencies below).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../library${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}
                                               ../runtime${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# libpellora1's and libmsgfile1's shlibs files tell the packages built
# against them what to depend on; the loader's cache is rebuilt through the
# ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "XLIFF message library of the message tool chain
Pellora holds the messages of a C program as records, and reads, writes
and updates the XLIFF 1.0 files translators work on: their header, the
numbered messages with notes and translations, placeholders for printf
conversions, and the code pages of 28 languages.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${development_package})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "XLIFF message library of the message tool chain (development files)
Pellora holds the messages of a C program as records, and reads, writes
and updates the XLIFF 1.0 files translators work on.

This package holds the header Pellora.h, the link name, pellora.pc for
pkg-config, and the CMake package Pellora (find_package(Pellora) gives the
target Pellora::pellora).")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "run-time reader of the message tool chain's message files
libmsgfile shows a C program's messages in the user's language: it reads
the TVM, DVSysMsg and ZUVAve message files kortel writes from a translated
XLIFF file, checks each whole before any text is handed out, converts the
texts from the code page of their language to UTF-8, and hands out the
translations that reorder their parameters in printf's positional form.
It depends on nothing of the tool chain.")

set(CPACK_DEBIAN_RUNTIME_DEVELOPMENT_PACKAGE_NAME ${runtime_development_package})
set(CPACK_DEBIAN_RUNTIME_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_RUNTIME_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_RUNTIME_DEVELOPMENT_DESCRIPTION "run-time reader of the message tool chain's message files (development files)
libmsgfile shows a C program's messages in the user's language from the
message files kortel writes.

This package holds the header MsgFile.h, the link name, msgfile.pc for
pkg-config, the CMake package MsgFile (find_package(MsgFile) gives the
target MsgFile::msgfile) and the manual page libmsgfile(3).")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${programs_package})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS library runtime)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "tools that localise the user-visible messages of C programs
kortel finds, tags and numbers the messages of C, assembler,
load-definition and message-library sources, keeps them in an XLIFF file
for translators as the sources change, and turns a translated file into a
run-time message file (TVM, DVSysMsg, ZUVAve). quorlis does the same runs
in a desktop window. edrane lists, sorts, filters and searches the
messages of an XLIFF file and changes their notes, flags and length
limits. msgfile shows or checks a message file as the programs that
read it with libmsgfile see it. holvane converts message databases to
XLIFF files, and mdbtool builds those databases from a record export.
tarnex applies schema files and entries generated from templates to an
LDAP server, or writes them as LDIF.")

include(CPack)
