/* XmlFeed.cpp - blocks read into the parser's own buffer, or text-mode lines */
#include "XmlFeed.h"

#include "LineReader.h"

#include <new>
#include <string_view>

namespace pellora {
namespace {

// 64 KiB blocks; a short read near the end simply parses fewer bytes.
constexpr int BlockSize = 1 << 16;

} // namespace

// Stops at the first fault; the parser is never told the input ended, so the caller must finish
// the parse.
FeedEnd feedXml(XML_Parser parser, std::FILE *file, Feed feed, size_t maxPiece,
                const std::function<bool()> &refused)
{
    // Built in both modes but only read for Feed::Lines.
    LineReader lines(file, maxPiece);
    for (;;) {
        bool more;
        XML_Status status = XML_STATUS_OK;
        if (feed == Feed::Blocks) {
            void *buffer = XML_GetBuffer(parser, BlockSize);
            if (!buffer)
                throw std::bad_alloc();
            const size_t got = std::fread(buffer, 1, BlockSize, file);
            more = got > 0;
            if (more)
                status = XML_ParseBuffer(parser, static_cast<int>(got), XML_FALSE);
            else if (std::ferror(file))
                return FeedEnd::ReadFault;
        } else {
            std::string_view piece;
            more = lines.next(piece);
            if (more)
                status = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE);
            else if (lines.failed())
                return FeedEnd::ReadFault;
        }
        // Checked before refused(), so a parser fault is reported even when refused() would answer
        // true.
        if (status == XML_STATUS_ERROR)
            return FeedEnd::ParserFault;
        if (refused())
            return FeedEnd::Refused;
        // The empty final round still asks refused() once, as the header promises.
        if (!more)
            return FeedEnd::Done;
    }
}

} // namespace pellora
