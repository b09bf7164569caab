/* Listing.cpp - a message file shown or checked as libmsgfile reads it

   A TVM file of German texts, shown:

     file: sample_de.msg
     format: TVM
     description: "Sample 1.0, Tran 1.0"
     language: de (7), code page 850
     messages: 4, numbered 0 to 3 (C strings)
     word sizes: long 1, double 2, long double 2, pointer 1

     0: hole "<<< BAD MESSAGE >>>"
     1: "Guten Morgen, %s!\n"
     2: reordered "%2$s wurde nach %3$s kopiert (%1$ld Bytes).\n" (block 3 1 2)
     3: hole "<<< BAD MESSAGE >>>" (shared with 0)

   A text is shown as the library hands it out, in UTF-8; a hole, or a
   message the library hands out no text for, as its bytes are stored,
   the latter with the reason. */
#include "Listing.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace msgtool {
namespace {

constexpr char ReorderMark[] = {'L', 'D', 'H', '!'};

struct Closer {
    void operator()(MsgFile *file) const { MsgFileClose(file); }
};
using FilePtr = std::unique_ptr<MsgFile, Closer>;

void applySizeFlag(char flag, MsgFileWordSizes &sizes)
{
    switch (flag) {
    case 'd': sizes = {2, 4, 4, 2}; break;
    case 'w': sizes = {1, 2, 2, 1}; break;
    case 'b': sizes.longDoubleWords = 5; break;
    case 'f': sizes.pointerWords = 2; break;
    case 'n': sizes.pointerWords = 1; break;
    default: break;
    }
}

/* Opens path with settings; null with the reason on errors when refused.
   The format's own word sizes are known once the file is open: with size
   flags it is opened again with the sizes they make of them. */
FilePtr openFile(const char *path, const OpenSettings &settings, std::FILE *errors)
{
    char reason[MSGFILE_REASON_SIZE] = "";
    FilePtr file(MsgFileOpen(path, settings.stringType, settings.language, nullptr, reason, sizeof reason));
    if (file && !settings.sizeFlags.empty()) {
        MsgFileWordSizes sizes{};
        MsgFileGetWordSizes(file.get(), &sizes);
        for (const char flag : settings.sizeFlags)
            applySizeFlag(flag, sizes);
        file.reset(MsgFileOpen(path, settings.stringType, settings.language, &sizes, reason, sizeof reason));
    }
    if (!file)
        std::fprintf(errors, "msgfile: %s: %s\n", path, reason);
    return file;
}

const char *formatName(int format)
{
    switch (format) {
    case MSGFILE_TVM: return "TVM";
    case MSGFILE_DVSYSMSG: return "DVSysMsg";
    default: return "ZUVAve";
    }
}

std::string languageLine(const MsgFile *file)
{
    const int language = MsgFileLanguage(file);
    if (language == MSGFILE_NO_LANGUAGE)
        return "none (the file names none; give it with -l)";
    return std::string(MsgFileLanguageCode(language)) + " (" + std::to_string(language) + "), code page " +
           std::to_string(MsgFileCodePage(language));
}

std::string header(const char *path, const MsgFile *file)
{
    const int count = MsgFileCount(file);
    const int first = MsgFileFirstNumber(file);
    MsgFileWordSizes s{};
    MsgFileGetWordSizes(file, &s);
    std::string text = std::string("file: ") + path + "\nformat: " + formatName(MsgFileFormat(file)) +
                       "\ndescription: " + quoted(MsgFileDescription(file), false) +
                       "\nlanguage: " + languageLine(file) + "\nmessages: " + std::to_string(count);
    if (count > 0)
        text += ", numbered " + std::to_string(first) + " to " + std::to_string(first + (count - 1)) +
                (first == 0 ? " (C strings)" : " (message-library messages)");
    return text + "\nword sizes: long " + std::to_string(s.longWords) + ", double " + std::to_string(s.doubleWords) +
           ", long double " + std::to_string(s.longDoubleWords) + ", pointer " + std::to_string(s.pointerWords) +
           "\n";
}

/* "block 3 1 2": the words of a reorder block, when the stored text starts
   with one; "" when not. */
std::string blockNote(std::string_view stored)
{
    if (stored.size() <= sizeof ReorderMark || std::memcmp(stored.data(), ReorderMark, sizeof ReorderMark) != 0)
        return "";
    const size_t words = static_cast<unsigned char>(stored[sizeof ReorderMark]);
    std::string note = "block";
    for (size_t w = 0; w < words && sizeof ReorderMark + 1 + w < stored.size(); ++w)
        note += " " + std::to_string(static_cast<unsigned char>(stored[sizeof ReorderMark + 1 + w]));
    return note;
}

/* The messages of one file, each shown with the first message whose
   stored text it shares (the writers store a text once). */
class MessageLines {
public:
    explicit MessageLines(MsgFile *file) : m_file(file) {}

    std::string line(int number)
    {
        size_t length = 0;
        const char *bytes = MsgFileBytes(m_file, number, &length);
        const std::string_view stored(bytes, length);
        std::string notes;
        const auto note = [&notes](const std::string &text) {
            if (!text.empty())
                notes += (notes.empty() ? " (" : ", ") + text;
        };
        std::string line = std::to_string(number) + ": ";
        if (MsgFileIsHole(m_file, number) == 1) {
            line += "hole " + quoted(stored, false);
        } else if (const char *text = MsgFileText(m_file, number)) {
            const std::string block = blockNote(stored);
            line += (block.empty() ? "" : "reordered ") + quoted(text, true);
            note(block);
        } else {
            line += "missing " + quoted(stored, false);
            note(MsgFileReason(m_file, number));
        }
        const auto [first, isNew] = m_firstOf.try_emplace(bytes, number);
        if (!isNew)
            note("shared with " + std::to_string(first->second));
        return line + notes + (notes.empty() ? "\n" : ")\n");
    }

private:
    MsgFile *m_file;
    std::unordered_map<const char *, int> m_firstOf;
};

} // namespace

std::string quoted(std::string_view text, bool utf8)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\a': out += "\\a"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\v': out += "\\v"; continue;
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        default: break;
        }
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            /* Three octal digits: no digit after it can join the escape. */
            out += '\\';
            for (const int shift : {6, 3, 0})
                out += static_cast<char>('0' + ((byte >> shift) & 7));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

int showFile(const char *path, const OpenSettings &settings, std::FILE *out, std::FILE *errors)
{
    const FilePtr file = openFile(path, settings, errors);
    if (!file)
        return 1;
    std::string text = header(path, file.get());
    const int count = MsgFileCount(file.get());
    if (count > 0)
        text += "\n";
    std::fputs(text.c_str(), out);
    const int first = MsgFileFirstNumber(file.get());
    MessageLines lines(file.get());
    for (int k = 0; k < count; ++k) {
        const std::string line = lines.line(first + k);
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return 0;
}

int checkFile(const char *path, const OpenSettings &settings, std::FILE *errors)
{
    const FilePtr file = openFile(path, settings, errors);
    if (!file)
        return 1;
    /* Without a language no text can be made: say so once, not for every
       message. */
    if (MsgFileLanguage(file.get()) == MSGFILE_NO_LANGUAGE) {
        std::fprintf(errors, "msgfile: %s: the file names no language: give it with -l to check its texts\n", path);
        return 1;
    }
    int result = 0;
    const int count = MsgFileCount(file.get());
    const int first = MsgFileFirstNumber(file.get());
    for (int k = 0; k < count; ++k) {
        const int number = first + k;
        if (MsgFileIsHole(file.get(), number) == 0 && !MsgFileText(file.get(), number)) {
            std::fprintf(errors, "msgfile: %s: message %d: %s\n", path, number, MsgFileReason(file.get(), number));
            result = 1;
        }
    }
    return result;
}

} // namespace msgtool
