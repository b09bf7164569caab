/* FindForm.cpp - the search over the listed rows, what it finds, and the find window's states

   A search for "disk" in Text and Notes over the rows
       S 1  "Disk is full"   note "Check the disk"
       S 2  "Out of memory"  note ""
   gives
         Message
       Type Number                Find In
         S           1        Text->"Disk is full"
         S           1        Note->"Check the disk" */
#include "FindForm.h"

#include "EdraneForm.h"
#include "MessageCells.h"

#include <unicode/ucasemap.h>

#include <clocale>
#include <cstring>

namespace edrane {

namespace {

// Only ASCII counts: a byte of 0x80 or above, as in any multi-byte UTF-8 character, fails every
// range and so counts as a word boundary.
bool isWordByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

bool FoundIn(std::string_view cell, std::string_view text, bool wholeWord)
{
    size_t at = cell.find(text);
    if (!wholeWord || at == std::string_view::npos)
        return at != std::string_view::npos;
    // Each retry starts one byte past the last hit, so overlapping hits are tried too. In "valid
    // id", the "id" at 3 follows "l" and fails; the one at 6 follows a space and ends the cell, so
    // it counts. An empty text is tried only at 0.
    for (; at != std::string_view::npos; at = text.empty() ? std::string_view::npos : cell.find(text, at + 1)) {
        const size_t end = at + text.size();
        if ((at == 0 || !isWordByte(cell[at - 1])) && (end == cell.size() || !isWordByte(cell[end])))
            return true;
    }
    return false;
}

UpperCase::UpperCase()
{
    /* The language of the locale decides the special cases (Turkish and
       Azeri i, Lithuanian dots); "C" and "POSIX" have none. */
    const char *locale = std::setlocale(LC_CTYPE, nullptr);
    if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        locale = "";
    UErrorCode status = U_ZERO_ERROR;
    m_map = ucasemap_open(locale, 0, &status);
    // A failed open leaves the mapper null, and any text that needs ICU is then returned
    // unchanged.
    if (U_FAILURE(status))
        m_map = nullptr;
    /* Only Turkish and Azeri capitalise an ASCII letter otherwise: i. */
    m_asciiAsIs = std::strncmp(locale, "tr", 2) != 0 && std::strncmp(locale, "az", 2) != 0;
}

UpperCase::~UpperCase()
{
    if (m_map)
        ucasemap_close(m_map);
}

void UpperCase::operator()(std::string_view text, std::string &out)
{
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    out.assign(text);
    // Pure ASCII outside Turkish and Azeri is capitalised byte by byte, without ICU.
    if (ascii && m_asciiAsIs) {
        for (char &c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return;
    }
    if (!m_map || text.size() > INT32_MAX / 3)
        return;
    out.resize(text.size() + 16);
    // The first try has 16 bytes to spare. On overflow ICU reports the length it needs, and the
    // second try gets exactly that. A second overflow, or any other error, leaves the loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucasemap_utf8ToUpper(m_map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                               static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<size_t>(n));
            continue;
        }
        if (U_FAILURE(status))
            break;
        out.resize(static_cast<size_t>(n));
        return;
    }
    // out may hold partial output here, so it goes back to the unchanged text.
    out.assign(text);
}

FindForm::FindForm(EdraneForm &main) : m_main(main) {}

std::string FindForm::Prefix(std::string_view type, std::string_view number)
{
    /* "  %1s        %4s        " */
    std::string prefix = "  ";
    // An empty type still takes one column so the numbers line up. Type "S" and number "42" give
    // two spaces, S, eight spaces, two padding spaces, 42 and eight spaces.
    prefix.append(type.empty() ? 1 : 0, ' ').append(type).append(8, ' ');
    if (number.size() < 4)
        prefix.append(4 - number.size(), ' ');
    prefix.append(number).append(8, ' ');
    return prefix;
}

void FindForm::add(std::string entry)
{
    result.push_back(std::move(entry));
    if (entryAdded)
        entryAdded();
}

void FindForm::FindBtnClick()
{
    result.clear();
    expanded = true;
    add("  Message");
    add("Type Number                Find In");
    found = 0;

    // One mapper serves the whole search, so the locale is read once. The search text is
    // capitalised once, and each cell once per row.
    UpperCase upper;
    std::string text = TextToFind;
    if (!MatchCase)
        upper(TextToFind, text);
    std::string cellText, cellNote, folded, type, number;
    const auto hit = [&](const std::string &cell) {
        if (MatchCase)
            return FoundIn(cell, text, MatchWhole);
        upper(cell, folded);
        return FoundIn(folded, text, MatchWhole);
    };
    // rowIndex is a member, so a listener called from add can see how far the search has got.
    for (rowIndex = 0; rowIndex < m_main.rowCount(); ++rowIndex) {
        const XlfMessage &m = *m_main.rowMessage(rowIndex);
        CellText(m, ColText, cellText);
        const bool textHit = hit(cellText);
        bool noteHit = false;
        if (TextAndNotes) {
            CellText(m, ColNotes, cellNote);
            noteHit = hit(cellNote);
        }
        if (!textHit && !noteHit)
            continue;
        CellText(m, ColMsgType, type);
        CellText(m, ColMsgNumber, number);
        const std::string prefix = Prefix(type, number);
        std::string entry;
        // A row hit in both columns becomes one entry of two lines with the same prefix, and found
        // counts rows, not hits.
        if (textHit)
            entry = prefix + "Text->\"" + cellText + "\"";
        if (textHit && noteHit)
            entry += "\n";
        if (noteHit)
            entry += prefix + "Note->\"" + cellNote + "\"";
        add(std::move(entry));
        ++found;
    }
    // The trailing line break adds no empty printed line, since ResultLines keeps a last piece
    // only when it is not empty.
    if (found == 0)
        add("Search string '" + TextToFind + "' not found\n");
}

void FindForm::CloseBtnClick()
{
    TextToFind.clear();
    expanded = false;
    result.clear();
    MatchCase = MatchWhole = false;
    TextAndNotes = false;
    visible = false;
}

std::vector<std::string> FindForm::ResultLines() const
{
    std::vector<std::string> lines;
    lines.reserve(result.size());
    for (const std::string &entry : result) {
        size_t at = 0;
        for (size_t end; (end = entry.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(entry.substr(at, end - at));
        if (at < entry.size())
            lines.push_back(entry.substr(at));
    }
    return lines;
}

} // namespace edrane
