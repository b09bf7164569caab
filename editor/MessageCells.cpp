/* MessageCells.cpp - the cells of a message's row, and sorting the rows by their keys

   Every sort builds the key of each row once (the display form of a text
   only where it differs from the text itself) and sorts the keys, so a
   sort of 100,000 rows by their texts makes no more than 100,000 display
   forms, not one for each comparison. */
#include "MessageCells.h"

#include "TXlfList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>

namespace edrane {

std::string FlagString(const XlfMessage &m)
{
    std::string flags = "......";
    if (m.translate)
        flags[0] = 'T';
    if (m.lengthPreceded)
        flags[1] = 'L';
    if (*m.target())
        flags[2] = 'X';
    if (*m.note())
        flags[3] = 'N';
    if (*m.paramsNotes())
        flags[4] = 'P';
    if (m.internalOnly)
        flags[5] = 'I';
    return flags;
}

/* Texts are held in stored form, where a control byte is a C escape: a
   prefix below 32 (every text shorter than that) reads \x05 or \n, a
   prefix of 92 reads \\. */
size_t LengthPrefixSize(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto hexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    if (text[0] == '\\' && text.size() >= 2) {
        if (text[1] == 'x' && text.size() >= 4 && hexDigit(text[2]) && hexDigit(text[3]))
            return 4;
        if (std::string_view("nrabtvf\\").find(text[1]) != std::string_view::npos)
            return 2;
    }
    size_t size = 1;
    if (static_cast<unsigned char>(text[0]) >= 0xC0)
        while (size < text.size() && size < 4 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            ++size;
    return size;
}

std::string_view ShownSource(const XlfMessage &m)
{
    const std::string_view source = m.text(XlfText::Source);
    return m.lengthPreceded ? source.substr(LengthPrefixSize(source)) : source;
}

void CellText(const XlfMessage &m, int column, std::string &out)
{
    switch (column) {
    case ColMsgType: out.assign(1, m.dataType); break;
    case ColMsgNumber: out = std::to_string(m.msgNum); break;
    case ColSourceFile: out = m.srcFile(); break;
    case ColFlags: out = FlagString(m); break;
    case ColText: TXlfList::DisplayText(out, ShownSource(m)); break;
    case ColNotes: TXlfList::DisplayText(out, m.text(XlfText::Note)); break;
    default: out.clear(); break;
    }
}

namespace {

/* Whether the display form of a text is the text itself. */
bool shownAsIs(std::string_view text)
{
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '<')
            return false;
    return true;
}

/* Six flag characters as one number that orders as the string does. */
uint64_t flagKey(const XlfMessage &m)
{
    const std::string flags = FlagString(m);
    uint64_t key = 0;
    for (char c : flags)
        key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

int compareBytes(std::string_view a, std::string_view b)
{
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

template <class Key> int compareKeys(const Key &a, const Key &b) { return a < b ? -1 : b < a ? 1 : 0; }

std::string_view textOf(const XlfMessage &m, int column)
{
    return column == ColText ? ShownSource(m) : m.text(XlfText::Note);
}

/* Sorts rows by the key each has, keeping the order of equal keys. */
template <class Key, class KeyOf>
void sortByKey(std::vector<XlfMessage *> &rows, KeyOf keyOf, std::vector<int> *newRowOf)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        keyed.emplace_back(keyOf(*rows[row]), static_cast<int>(row));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<XlfMessage *> sorted(rows.size());
    if (newRowOf)
        newRowOf->assign(rows.size(), 0);
    for (size_t row = 0; row < keyed.size(); ++row) {
        sorted[row] = rows[static_cast<size_t>(keyed[row].second)];
        if (newRowOf)
            (*newRowOf)[static_cast<size_t>(keyed[row].second)] = static_cast<int>(row);
    }
    rows.swap(sorted);
}

/* The display forms that differ from their texts, made once for a sort. */
class ShownTexts {
public:
    explicit ShownTexts(int column) : m_column(column) {}
    std::string_view operator()(const XlfMessage &m)
    {
        const std::string_view text = textOf(m, m_column);
        if (shownAsIs(text))
            return text;
        TXlfList::DisplayText(m_work, text);
        m_made.push_back(m_work);
        return m_made.back();
    }

private:
    int m_column;
    std::string m_work;
    /* A deque keeps its strings where they are as it grows. */
    std::deque<std::string> m_made;
};

} // namespace

int CompareRows(const XlfMessage &a, const XlfMessage &b, int column)
{
    switch (column) {
    case ColMsgType: return compareKeys(static_cast<unsigned char>(a.dataType), static_cast<unsigned char>(b.dataType));
    case ColMsgNumber: return compareKeys(a.msgNum, b.msgNum);
    case ColSourceFile: return compareBytes(a.srcFile(), b.srcFile());
    case ColFlags: return compareKeys(flagKey(a), flagKey(b));
    default: {
        std::string shownA, shownB;
        CellText(a, column, shownA);
        CellText(b, column, shownB);
        return compareBytes(shownA, shownB);
    }
    }
}

void SortRows(std::vector<XlfMessage *> &rows, int column, std::vector<int> *newRowOf)
{
    switch (column) {
    case ColMsgType:
        sortByKey<unsigned char>(rows, [](const XlfMessage &m) { return static_cast<unsigned char>(m.dataType); },
                                 newRowOf);
        break;
    case ColMsgNumber:
        sortByKey<int>(rows, [](const XlfMessage &m) { return m.msgNum; }, newRowOf);
        break;
    case ColSourceFile:
        sortByKey<std::string_view>(rows, [](const XlfMessage &m) { return std::string_view(m.srcFile()); },
                                    newRowOf);
        break;
    case ColFlags: sortByKey<uint64_t>(rows, flagKey, newRowOf); break;
    case ColText:
    case ColNotes: {
        ShownTexts shown(column);
        sortByKey<std::string_view>(rows, [&](const XlfMessage &m) { return shown(m); }, newRowOf);
        break;
    }
    default: break;
    }
}

} // namespace edrane
