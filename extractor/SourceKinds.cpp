/* SourceKinds.cpp - splitting a source path and choosing its scanner by extension */
#include "SourceKinds.h"

namespace extractor {

PathParts splitPath(std::string_view path)
{
    PathParts parts;
    // Finds the last '/', '\' or ':'; for "dir/prog.c" sep is 3, so the file name starts at 4 and
    // is "prog.c".
    const size_t sep = path.find_last_of("/\\:");
    const size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    parts.fileName = path.substr(nameStart);
    const size_t dot = path.rfind('.');
    // The last dot counts only at or after nameStart: in "dir/prog.c" it is at 8, giving dirBase
    // "dir/prog" and ext ".C"; in "a.b/file" it is at 1, before 4, so there is no extension.
    if (dot != std::string_view::npos && dot >= nameStart) {
        parts.dirBase = path.substr(0, dot);
        parts.ext = path.substr(dot);
        // Only ASCII a to z are raised, so the extension matches kindOf's upper-case table
        // exactly.
        for (char &c : parts.ext)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    } else {
        parts.dirBase = path;
    }
    return parts;
}

SourceKind kindOf(std::string_view ext)
{
    struct Entry {
        std::string_view ext;
        SourceKind kind;
    };
    static constexpr Entry table[] = {
        {".C", SourceKind::CLike},           {".CPP", SourceKind::CLike},
        {".H", SourceKind::CLike},           {".TXT", SourceKind::CLike},
        {".Y", SourceKind::CLike},           {".ASM", SourceKind::Assembler},
        {".386", SourceKind::Assembler},     {".INC", SourceKind::Assembler},
        {".MLC", SourceKind::MessageLibrary}, {".MLH", SourceKind::MessageLibrary},
        {".LD&", SourceKind::LoadDefinition}, {".LD$", SourceKind::LoadDefinition},
        {".DD$", SourceKind::LoadDefinition},
    };
    // Exact match only: an extension that is not listed, including an empty one, gives Unknown.
    for (const Entry &e : table)
        if (e.ext == ext)
            return e.kind;
    return SourceKind::Unknown;
}

} // namespace extractor
