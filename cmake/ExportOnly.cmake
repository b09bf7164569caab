# export_only(TARGET NAME...) - a shared library exports these C names and nothing else.
#
# Hidden visibility does not reach the standard library's template
# instantiations (std::map and friends are declared visible), so the names
# are listed for the linker as well.
function(export_only target)
    list(JOIN ARGN ";\n    " names)
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(GENERATE OUTPUT ${map} CONTENT "{\n  global:\n    ${names};\n  local: *;\n};\n")
    apply_export_map(${target} ${map})
endfunction()

# export_versioned(TARGET PUBLIC_NODE NODE PUBLIC NAME... [PRIVATE_NODE NODE PRIVATE NAME...])
#   - the same, with the names in version nodes: the public ones, which
#   programs outside the project may bind, and the private ones (a node
#   that depends on the public one; left out when there are none), which
#   only the project's own programs bind. `nm -D` shows each name with its
#   node (Name@@NODE).
function(export_versioned target)
    cmake_parse_arguments(ARG "" "PUBLIC_NODE;PRIVATE_NODE" "PUBLIC;PRIVATE" ${ARGN})
    list(JOIN ARG_PUBLIC ";\n    " public)
    set(content "${ARG_PUBLIC_NODE} {\n  global:\n    ${public};\n  local: *;\n};\n")
    if(ARG_PRIVATE)
        list(JOIN ARG_PRIVATE ";\n    " private)
        string(APPEND content "\n${ARG_PRIVATE_NODE} {\n  global:\n    ${private};\n} ${ARG_PUBLIC_NODE};\n")
    endif()
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(GENERATE OUTPUT ${map} CONTENT "${content}")
    apply_export_map(${target} ${map})
endfunction()

# header_exports(HEADER MACRO OUT) - the names of the functions HEADER
# declares with MACRO before them (MACRO int Name(...);), into OUT. The
# header is read again whenever it changes.
function(header_exports header macro out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    string(REGEX MATCHALL "${macro}[^;(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(" decls "${text}")
    set(names "")
    foreach(decl ${decls})
        string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*)\\($" "\\1" name "${decl}")
        if(NOT name MATCHES "^__") # the macro's own definition
            list(APPEND names ${name})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

function(apply_export_map target map)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
