# export_only(TARGET NAME...) - a shared library exports these C names and nothing else.
#
# Hidden visibility does not reach the standard library's template
# instantiations (std::map and friends are declared visible), so the names
# are listed for the linker as well.
function(export_only target)
    list(JOIN ARGN ";\n    " names)
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(GENERATE OUTPUT ${map} CONTENT "{\n  global:\n    ${names};\n  local: *;\n};\n")
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
