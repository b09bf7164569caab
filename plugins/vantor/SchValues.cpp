/* SchValues.cpp - type and value of a change-record line: plain, base64 and file:// URL values
 *
 *   "cn:: QUJD"                  -> cn, "ABC"
 *   "jpegPhoto:< file:///p%20q"  -> jpegPhoto, the bytes of "/p q"
 *   "cn: <file:///x"             -> cn, "<file:///x" (and warning 56)
 */
#include "SchValues.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

// How a value follows the colon: "::" means base64, ":<" a URL, and anything else a plain value.
enum class Mark { Plain, Base64, Url };

// Maps a character of the standard base64 alphabet to its 6-bit value: 'A' gives 0, 'a' 26, '0'
// 52, '+' 62, '/' 63. Any other character, '=' and '\0' included, gives -1.
int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

/* The byte two hexadecimal digits at text[at] stand for, or -1. */
int hexByte(std::string_view text, size_t at)
{
    if (at + 2 > text.size())
        return -1;
    unsigned value = 0;
    const char *first = text.data() + at;
    // Both characters must be hex digits, or end falls short and -1 results: "20" gives 32, "2g"
    // gives -1.
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    return error == std::errc() && end == first + 2 ? static_cast<int>(value) : -1;
}

// Unlike isBlank, this also counts the line feed, for trimming around the type and the value.
bool isSpace(char c) { return c == '\n' || isBlank(c); }

const char *markName(Mark mark)
{
    switch (mark) {
    case Mark::Url:
        return "URL ";
    case Mark::Base64:
        return "base64 ";
    default:
        return "";
    }
}

} // namespace

bool decodeBase64(std::string_view text, std::string &out, char &bad)
{
    out.clear();
    // Room for three bytes per full group, plus one partial group.
    out.reserve(text.size() / 4 * 3 + 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        int digits[4];
        int count = 0;
        for (; count < 4; ++count) {
            // Past the end of the text the character reads as '\0', which matches no digit, so an
            // unfinished group without padding fails with bad set to zero.
            const char c = at + count < text.size() ? text[at + count] : '\0';
            // '=' counts as padding only in the third or fourth place of a group; in the first two
            // places it is reported as bad.
            if (c == '=' && count >= 2)
                break;
            digits[count] = base64Digit(c);
            if (digits[count] < 0) {
                bad = c;
                return false;
            }
        }
        // Four 6-bit digits pack into 24 bits: "QUJD" gives 16, 20, 9, 3, which is 0x414243, the
        // bytes "ABC". With count 2 only the first byte is written, and with count 3 the first
        // two.
        const unsigned bits = (static_cast<unsigned>(digits[0]) << 18) | (static_cast<unsigned>(digits[1]) << 12) |
                              (count > 2 ? static_cast<unsigned>(digits[2]) << 6 : 0u) |
                              (count > 3 ? static_cast<unsigned>(digits[3]) : 0u);
        out += static_cast<char>(bits >> 16);
        if (count > 2)
            out += static_cast<char>((bits >> 8) & 0xFF);
        if (count > 3)
            out += static_cast<char>(bits & 0xFF);
        // Anything after a padded group is ignored.
        if (count < 4)
            break; /* padding ends the value */
    }
    return true;
}

bool readFileUrl(std::string_view url, std::string &out)
{
    static const char scheme[] = "file://";
    constexpr size_t schemeLength = sizeof scheme - 1;
    // The scheme is matched regardless of letter case.
    if (url.size() < schemeLength || strncasecmp(url.data(), scheme, schemeLength) != 0)
        return false;
    const size_t slash = url.find('/', schemeLength);
    if (slash == std::string_view::npos)
        return false;
    std::string path;
    for (size_t i = slash; i < url.size(); ++i) {
        // Only a '%' followed by two hex digits is decoded; "%zz" or a trailing '%' is kept as it
        // stands.
        const int byte = url[i] == '%' ? hexByte(url, i + 1) : -1;
        if (byte >= 0) {
            path += static_cast<char>(byte);
            i += 2;
        } else {
            path += url[i];
        }
    }
    /* A zero byte would make the system read another name than the URL's. */
    if (path.find('\0') != std::string::npos)
        return false;
    /* Not blocking on a FIFO, and never reading a device without end. */
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // A FIFO, directory or device opens but fails this test, so out stays empty and false results.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    out.clear();
    /* The size is a hint only: files under /proc tell none, or a wrong one. */
    if (ok && info.st_size > 0)
        out.reserve(std::min<size_t>(static_cast<size_t>(info.st_size), size_t(1) << 26));
    char chunk[65536];
    while (ok) {
        // Reads until read returns 0; an interrupted read is retried, and any other error makes
        // the result false.
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

bool splitLine(const VantorState &state, std::string_view line, TypeAndValue &out)
{
    size_t at = 0;
    // Leading whitespace, line feeds included, is skipped before the type.
    while (at < line.size() && isSpace(line[at]))
        ++at;
    const size_t colon = line.find(':', at);
    if (colon == std::string_view::npos) {
        state.say(MessageError, MsgMissingColon, state.recordNumber, std::string(line));
        return false;
    }
    size_t typeEnd = colon;
    // Whitespace between the type and the colon is left out of the type: " cn : x" gives type
    // "cn".
    while (typeEnd > at && isSpace(line[typeEnd - 1]))
        --typeEnd;
    out.type.assign(line.substr(at, typeEnd - at));
    out.value.reset();

    at = colon + 1;
    // A line that ends at the colon yields the type with no value and sends no message.
    if (at == line.size())
        return true;
    Mark mark = Mark::Plain;
    if (line[at] == ':') {
        mark = Mark::Base64;
        ++at;
    } else if (line[at] == '<') {
        mark = Mark::Url;
        ++at;
    } else {
        size_t spaces = at;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        if (spaces > at && spaces < line.size() && line[spaces] == '<')
            state.say(MessageInformation, MsgUrlLookalike, state.recordNumber, std::string(line));
    }
    while (at < line.size() && isSpace(line[at]))
        ++at;
    // A marker or colon followed only by whitespace leaves the value empty; the line still
    // succeeds, and message 54 goes through verbose.
    if (at == line.size()) {
        state.verbose(101, MsgMissingTypedValue, state.recordNumber, out.type, markName(mark));
        return true;
    }
    const std::string_view text = line.substr(at);
    std::string value;
    switch (mark) {
    case Mark::Base64: {
        char bad = '\0';
        if (!decodeBase64(text, value, bad)) {
            // bad is reported both as a character and as its unsigned code, so the '\0' of a short
            // group shows as 0x0.
            state.say(102, MsgBadBase64, state.recordNumber, out.type, bad,
                      static_cast<int>(static_cast<unsigned char>(bad)));
            return false;
        }
        break;
    }
    case Mark::Url:
        if (!readFileUrl(text, value)) {
            state.say(103, MsgUrlFailed, state.recordNumber, out.type, std::string(text));
            return false;
        }
        break;
    case Mark::Plain:
        value.assign(text);
        break;
    }
    // Only a fully decoded value is stored; on failure out.type is already set while out.value
    // stays reset.
    out.value = std::move(value);
    return true;
}

} // namespace vantor
