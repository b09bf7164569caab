/* PageText.cpp - OEM code pages to UTF-8: a table of 256 bytes for the single-byte pages, iconv for the others */
#include "PageText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace msgfile {
namespace {

// The value iconv_open returns on failure; m_iconv starts at it and is set back to it once a table
// is built, so the destructor closes only a converter still held.
const iconv_t NoIconv = reinterpret_cast<iconv_t>(-1);

// These pages are read through iconv text by text; every other page is taken as single-byte and
// read through the 256-entry table.
bool multibyte(int page) { return page == 932 || page == 936 || page == 949 || page == 950; }

// Formats a byte for failure messages, for example 0xE6 as "0xE6"; eight chars hold "0x", two
// digits and the terminator.
std::string hexByte(unsigned char b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

// Writes c as UTF-8 and returns its byte count; a char16_t never needs more than three bytes,
// which is what Utf8Char holds. For U+03BC: 0xC0 | (0x3BC >> 6) = 0xCE, then 0x80 | (0x3BC & 0x3F)
// = 0xBC, so it writes CE BC and returns 2.
int encodeUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

/* Where glibc reads a byte otherwise than the tool chain writes it. In
   pages 437 and 862 kortel writes GREEK SMALL LETTER MU (U+03BC) as 0xE6,
   which glibc reads as MICRO SIGN (U+00B5); the micro sign itself is
   written as '?'. */
struct Correction {
    int page;
    unsigned char byte;
    char16_t character;
};
constexpr Correction corrections[] = {{437, 0xE6, 0x03BC}, {862, 0xE6, 0x03BC}};

} // namespace

PageText::~PageText()
{
    if (m_iconv != NoIconv)
        iconv_close(m_iconv);
}

// Built at the first conversion, so a file that makes no text never opens iconv; later calls
// return true at once. A failure leaves m_opened false, so the next call tries iconv_open again
// and sets failure again.
bool PageText::open(std::string &failure)
{
    if (m_opened)
        return true;
    m_singleByte = !multibyte(m_page);
    // Page 720 is filled from Cp720High without iconv. Byte 0 and any byte whose Cp720High entry
    // is 0 keep length 0, so fromTable reports them.
    if (m_page == 720) {
        for (int b = 1; b < 256; ++b) {
            const char16_t c = b < 0x80 ? static_cast<char16_t>(b) : Cp720High[static_cast<size_t>(b - 0x80)];
            if (c)
                m_table[static_cast<size_t>(b)].length =
                    static_cast<unsigned char>(encodeUtf8(c, m_table[static_cast<size_t>(b)].bytes));
        }
        m_opened = true;
        return true;
    }
    // The page number becomes the iconv name, for example "CP437" for page 437.
    const std::string name = "CP" + std::to_string(m_page);
    m_iconv = iconv_open("UTF-8", name.c_str());
    if (m_iconv == NoIconv) {
        failure = "conversion: iconv has no converter from code page " + std::to_string(m_page);
        return false;
    }
    if (m_singleByte) {
        for (int b = 1; b < 256; ++b) {
            char in = static_cast<char>(b);
            char *inAt = &in;
            size_t inLeft = 1;
            Utf8Char &entry = m_table[static_cast<size_t>(b)];
            char *outAt = entry.bytes;
            size_t outLeft = sizeof entry.bytes;
            // Resets the converter's state before each byte, so each entry is read alone and never
            // depends on the byte converted before it.
            iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
            // An entry is filled only when iconv takes the whole byte and its UTF-8 fits the three
            // bytes given; an illegal byte or a longer result leaves length 0, meaning no
            // character.
            if (iconv(m_iconv, &inAt, &inLeft, &outAt, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
                entry.length = static_cast<unsigned char>(outAt - entry.bytes);
        }
        // Applied after the iconv pass so that they override it: on page 437, byte 0xE6 becomes CE
        // BC.
        for (const Correction &c : corrections)
            if (c.page == m_page)
                m_table[c.byte].length = static_cast<unsigned char>(encodeUtf8(c.character, m_table[c.byte].bytes));
        // A single-byte page needs the converter no more once its table is built; resetting
        // m_iconv to NoIconv keeps the destructor from closing it a second time.
        iconv_close(m_iconv);
        m_iconv = NoIconv;
    }
    m_opened = true;
    return true;
}

bool PageText::toUtf8(std::string_view bytes, std::string &out, uint64_t base, std::string &failure)
{
    if (!open(failure))
        return false;
    if (!m_singleByte)
        return fromIconv(bytes, out, base, failure);
    const size_t before = out.size();
    // Grows out by the worst case, MaxGrowth bytes per byte, lets fromTable write in place, then
    // cuts it to what was written. For 10 bytes appended to an empty out: resize to 30; if
    // fromTable returns 14, resize to 14. On failure, resizing to before restores out's length.
    out.resize(before + MaxGrowth * bytes.size());
    const ptrdiff_t length = fromTable(bytes, out.data() + before, base, failure);
    out.resize(length < 0 ? before : before + static_cast<size_t>(length));
    return length >= 0;
}

ptrdiff_t PageText::toUtf8Into(std::string_view bytes, char *out, uint64_t base, std::string &failure)
{
    if (!open(failure))
        return -1;
    // -2 leaves failure untouched and tells the caller to go through toUtf8 instead.
    return m_singleByte ? fromTable(bytes, out, base, failure) : -2;
}

ptrdiff_t PageText::fromTable(std::string_view bytes, char *out, uint64_t base, std::string &failure) const
{
    char *at = out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        /* Eight bytes below 0x80 (a text holds no zero byte) at a time. */
        uint64_t word;
        // The mask keeps the high bit of each of the eight bytes; when none is set, all eight are
        // ASCII and are copied as one move. memcpy reads them without needing alignment. This loop
        // can reach the end of the text, hence the check after it.
        while (i + 8 <= bytes.size() && (std::memcpy(&word, bytes.data() + i, 8), !(word & 0x8080808080808080ull))) {
            std::memcpy(at, &word, 8);
            at += 8;
            i += 8;
        }
        if (i == bytes.size())
            break;
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // A zero byte fails this test and falls to the table, whose entry 0 has length 0, so it is
        // reported as a failure.
        if (b < 0x80 && b) { /* every page of the table keeps ASCII */
            *at++ = static_cast<char>(b);
            continue;
        }
        const Utf8Char &c = m_table[b];
        if (!c.length) {
            // The offset reported is base plus the index in bytes: base 100 and i 3 give "at byte
            // 103".
            failure = "conversion: byte " + hexByte(b) + " at byte " + std::to_string(base + i) +
                      " has no character in code page " + std::to_string(m_page);
            return -1;
        }
        for (unsigned char k = 0; k < c.length; ++k)
            *at++ = c.bytes[k];
    }
    return at - out;
}

bool PageText::fromIconv(std::string_view bytes, std::string &out, uint64_t base, std::string &failure)
{
    const size_t before = out.size();
    // Resets the converter's shift state so that an earlier text cannot affect this one.
    iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
    char *inAt = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    size_t written = before;
    // The first guess is two bytes out per byte in, plus 16; it doubles at each E2BIG. written
    // keeps the progress as an index, because a resize can move the buffer, so outAt is worked out
    // afresh from out.data() on each pass.
    out.resize(before + 2 * bytes.size() + 16);
    /* The text, then the converter's end (nothing, for these pages). */
    for (bool flushing = false;;) {
        char *outAt = out.data() + written;
        size_t outLeft = out.size() - written;
        const size_t result = flushing ? iconv(m_iconv, nullptr, nullptr, &outAt, &outLeft)
                                       : iconv(m_iconv, &inAt, &inLeft, &outAt, &outLeft);
        // Saved at once, because the string work that follows can change errno.
        const int error = errno;
        written = static_cast<size_t>(outAt - out.data());
        // The output ran out of room; iconv has already moved inAt and inLeft past what fit, so
        // the next pass goes on from there in the doubled buffer.
        if (result == static_cast<size_t>(-1) && error == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (result == static_cast<size_t>(-1)) {
            // The index of the first byte left unconverted; when the whole input was taken (an
            // error while flushing), the byte is reported as 0. EINVAL means a sequence cut short
            // at the end; any other error is a byte with no character.
            const size_t bad = bytes.size() - inLeft;
            const unsigned char b = bad < bytes.size() ? static_cast<unsigned char>(bytes[bad]) : 0;
            out.resize(before);
            failure = "conversion: byte " + hexByte(b) + " at byte " + std::to_string(base + bad) +
                      (error == EINVAL ? " begins a character the text cuts short, in code page "
                                       : " has no character in code page ") +
                      std::to_string(m_page);
            return false;
        }
        // Only a successful flush ends the loop; out is cut to the bytes written.
        if (flushing) {
            out.resize(written);
            return true;
        }
        flushing = true;
    }
}

} // namespace msgfile
