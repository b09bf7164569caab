/* XmlFeed.h - a file handed to an XML parser in large blocks, or a line at a time */
#pragma once

#include <expat.h>

#include <cstdio>
#include <functional>

namespace pellora {

/* Handing the parser a line costs it as much as a hundred bytes of
   markup, so a file is read in large blocks straight into the parser's
   buffer; the parser counts lines and turns CR LF into LF itself, so the
   callbacks are the same in the same order. Lines are for the report of a
   file with a fault: after each line the parser's line number says where
   the fault is. */
enum class Feed { Blocks, Lines };

enum class FeedEnd {
    Done,        /* the whole file was parsed (the parser was not told it ended) */
    ParserFault, /* the parser refused a piece */
    Refused,     /* refused() answered true after a piece */
    ReadFault,   /* the file could not be read to its end */
};

/* Parses the file from where it stands. Lines are read as text (CR LF as
   LF), at most maxPiece bytes a piece. refused() is asked after every
   piece, and once more at the end of the file. */
FeedEnd feedXml(XML_Parser parser, std::FILE *file, Feed feed, size_t maxPiece,
                const std::function<bool()> &refused);

} // namespace pellora
