/* FileCase.h - finding the file a path names when only the letter case differs */
#pragma once

#include <string>
#include <string_view>

namespace filecase {

/* Whether two names are equal when ASCII letter case is ignored (other
   bytes compare exactly, as the file systems the names come from did). */
bool equalIgnoringCase(std::string_view a, std::string_view b);

/* The path of an existing file or directory that path names when letter
   case is ignored: each part of the path that does not exist as written is
   looked up among the entries of its directory, and the smallest name
   that differs only in case is taken. Returns path itself when it exists,
   and "" when no such file exists. "/" separates the parts. */
std::string findIgnoringCase(const std::string &path);

} // namespace filecase
