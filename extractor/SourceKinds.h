/* SourceKinds.h - splitting a source path and choosing its scanner by extension */
#pragma once

#include <string>
#include <string_view>

namespace extractor {

enum class SourceKind { Unknown, CLike, Assembler, MessageLibrary, LoadDefinition };

/* A source path in its three parts. */
struct PathParts {
    std::string fileName; /* after the last '/', '\' or ':'; the whole path when none */
    std::string dirBase;  /* everything before the extension */
    std::string ext;      /* from the last '.' of the file name, upper case; may be empty */
};

/* The split of a path: the extension counts only when the last '.' of the
   path lies inside the file name ("a.b/file" has none). */
PathParts splitPath(std::string_view path);

/* The kind of an upper-case extension such as ".C" or ".LD&". */
SourceKind kindOf(std::string_view ext);

} // namespace extractor
