/* PageTable.h - a code page's characters as its converter maps them, so that most texts convert without a converter call */
#pragma once

#include <unicode/ucnv.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/* Asked of the converter once, character by character, when its page is
   opened. Every answer is the converter's own, so a conversion through the
   table gives exactly what the converter would; whatever the table does not
   know (a character outside the Basic Multilingual Plane, one the page has
   no byte for, ill-formed UTF-8, any text of a page with multi-byte
   characters) is left to the converter, which also reports it. */
class PageTable {
public:
    /* Throws std::bad_alloc. */
    explicit PageTable(UConverter *conv);

    /* The ASCII bytes the page shares with Unicode both ways. Not every one
       is shared: the IBM PC pages exchange 0x1A, 0x1C and 0x7F with their
       Unicode neighbours. */
    bool plain(unsigned char c) const { return c < 128 && m_plain[c]; }
    /* Whether every byte of text is plain: it converts to itself. */
    bool allPlain(std::string_view text) const;

    /* UTF-8 text in the page's bytes, written to out (room for text.size()
       bytes). Returns the byte count, or -1 when the table cannot tell. */
    ptrdiff_t fromUtf8(std::string_view text, char *out) const;

    /* The page's bytes in UTF-8, replacing out. Returns false when the
       table cannot tell. */
    bool toUtf8(std::string_view bytes, std::string &out) const;

private:
    std::bitset<128> m_plain;
    bool m_singleByte = false;
    /* Single-byte pages: the unit each byte decodes to, and the byte each
       unit encodes to where that byte decodes back to it (-1: unknown). */
    std::array<char16_t, 256> m_unitOf{};
    std::bitset<256> m_unitKnown;
    std::vector<int16_t> m_byteOf;
};

} // namespace pellora
