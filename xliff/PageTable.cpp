/* PageTable.cpp - the per-character answers of a code page's converter, and conversions through them */
#include "PageTable.h"

namespace pellora {
namespace {

/* The units one byte decodes to, or 0 units when it fails. */
int32_t decodeByte(UConverter *conv, unsigned char byte, UChar (&units)[4])
{
    // A byte that fails to convert yields 0 units, so it can never pass the constructor's checks
    // of exactly one matching unit.
    const char c = static_cast<char>(byte);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, units, 4, &c, 1, &status);
    // A result that fills all four units comes back with the not-terminated warning; it counts as
    // a failure along with errors, so a byte is taken only when it decodes to at most three units.
    return U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING ? n : 0;
}

/* The bytes one unit encodes to, or 0 bytes when it fails. */
int32_t encodeUnit(UConverter *conv, UChar unit, char (&bytes)[8])
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv, bytes, 8, &unit, 1, &status);
    // As in decodeByte, an output that fills all eight bytes counts as a failure.
    return U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING ? n : 0;
}

// Covers high and low halves alike; such a unit is never stored as a byte's decoding.
bool surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

/* The next code point of the Basic Multilingual Plane in well-formed
   UTF-8, moving at on; -1 for anything else (ill-formed, cut, or beyond
   the plane). */
int32_t nextBmpCodePoint(std::string_view text, size_t &at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto trail = [&](size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Leads 0xC0 and 0xC1 would only give overlong forms, so two-byte sequences start at 0xC2; for
    // example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF && trail(at + 1, 0x80, 0xBF)) {
        const int32_t cp = ((lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        at += 2;
        return cp;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F
        // would encode a surrogate; both fall through to -1.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; /* no surrogates */
        if (trail(at + 1, low, high) && trail(at + 2, 0x80, 0xBF)) {
            const int32_t cp =
                ((lead & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
            at += 3;
            return cp;
        }
    }
    // Leads 0xF0 and up (beyond the plane), stray trail bytes and sequences cut by the text's end
    // all land here without moving at.
    return -1;
}

// Writes one to three bytes; for example 0x20AC gives E2 82 AC. Units never come from the
// surrogate range, because the constructor skips those.
void appendUtf8(char16_t unit, std::string &out)
{
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

} // namespace

PageTable::PageTable(UConverter *conv)
{
    UChar units[4];
    char bytes[8];
    // Byte b counts as plain only when it decodes to exactly b and b encodes back to exactly that
    // byte.
    for (int b = 0; b < 128; ++b)
        m_plain[static_cast<size_t>(b)] =
            decodeByte(conv, static_cast<unsigned char>(b), units) == 1 && units[0] == b &&
            encodeUnit(conv, static_cast<UChar>(b), bytes) == 1 &&
            static_cast<unsigned char>(bytes[0]) == b;
    // Multi-byte pages return here with m_byteOf left empty, which is why fromUtf8 and toUtf8 test
    // m_singleByte before indexing.
    m_singleByte = ucnv_getMaxCharSize(conv) == 1;
    if (!m_singleByte)
        return;
    // The table has 0x10000 entries, so every code point that nextBmpCodePoint returns is a valid
    // index.
    m_byteOf.assign(0x10000, -1);
    for (int b = 0; b < 256; ++b) {
        if (decodeByte(conv, static_cast<unsigned char>(b), units) != 1 || surrogate(units[0]))
            continue;
        m_unitOf[static_cast<size_t>(b)] = units[0];
        m_unitKnown[static_cast<size_t>(b)] = true;
        // A unit is given a byte only if it encodes back to that same byte; when several bytes
        // decode to one unit, only the byte the encoder picks is recorded.
        if (encodeUnit(conv, units[0], bytes) == 1 && static_cast<unsigned char>(bytes[0]) == b)
            m_byteOf[units[0]] = static_cast<int16_t>(b);
    }
}

bool PageTable::allPlain(std::string_view text) const
{
    for (unsigned char c : text)
        if (!plain(c))
            return false;
    return true;
}

ptrdiff_t PageTable::fromUtf8(std::string_view text, char *out) const
{
    if (!m_singleByte)
        return -1;
    ptrdiff_t length = 0;
    for (size_t at = 0; at < text.size();) {
        const int32_t cp = nextBmpCodePoint(text, at);
        // Bytes already written stay in out when -1 is returned.
        if (cp < 0 || m_byteOf[static_cast<size_t>(cp)] < 0)
            return -1;
        // Each code point becomes exactly one byte, so length never exceeds text.size(), the room
        // the caller provides.
        out[length++] = static_cast<char>(m_byteOf[static_cast<size_t>(cp)]);
    }
    return length;
}

bool PageTable::toUtf8(std::string_view bytes, std::string &out) const
{
    if (!m_singleByte)
        return false;
    out.clear();
    // Each unit takes at most three UTF-8 bytes.
    out.reserve(bytes.size() * 3);
    for (unsigned char b : bytes) {
        // On false, out keeps the text converted up to the unknown byte.
        if (!m_unitKnown[b])
            return false;
        appendUtf8(m_unitOf[b], out);
    }
    return true;
}

} // namespace pellora
