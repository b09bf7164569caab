/* EditorReaderFuzz.cpp - the editor's reader on any bytes; a file it loads is saved, and what it saves loads again the same
 *
 * The input is the XLIFF file. A file the reader refuses must be refused
 * with one report that says where: the parser's or the reader's text and
 * " at line N". A file it loads must hold every message where FindMessage
 * finds it, show every cell of every message and sort by every column;
 * saved, it must load again with the same messages, and a second save must
 * give the same bytes.
 */
#include "FuzzSupport.h"

#include "MessageCells.h"
#include "TXlfList.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/* A refusal names its place: it ends in " at line N\n". */
bool saysWhere(const std::string &report)
{
    const size_t at = report.rfind(" at line ");
    if (at == std::string::npos || report.empty() || report.back() != '\n')
        return false;
    for (size_t i = at + 9; i + 1 < report.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(report[i])))
            return false;
    return report.size() > at + 10;
}

std::vector<const edrane::XlfMessage *> messagesOf(const edrane::TXlfList &list)
{
    std::vector<const edrane::XlfMessage *> messages;
    for (int64_t s = list.NextSlot(0); s < list.MessageCount(); s = list.NextSlot(s + 1))
        messages.push_back(list.Slot(s));
    return messages;
}

bool same(const edrane::XlfMessage &a, const edrane::XlfMessage &b)
{
    using edrane::XlfText;
    for (XlfText t : {XlfText::Source, XlfText::Target, XlfText::Note, XlfText::ParamsNotes})
        if (a.text(t) != b.text(t))
            return false;
    return a.dataType == b.dataType && a.msgNum == b.msgNum && a.translate == b.translate &&
           a.lineNum == b.lineNum && a.maxBytes == b.maxBytes && a.numParams == b.numParams &&
           a.lengthPreceded == b.lengthPreceded && a.internalOnly == b.internalOnly &&
           std::string_view(a.srcFile()) == b.srcFile();
}

void look(const edrane::TXlfList &list)
{
    std::vector<edrane::XlfMessage *> rows;
    std::string cell;
    for (const edrane::XlfMessage *m : messagesOf(list)) {
        if (list.FindMessage(m->dataType, m->msgNum) != m)
            fuzz::broken("a message is not where FindMessage looks for it", "");
        for (int c = 0; c < edrane::ColumnCount; ++c)
            edrane::CellText(*m, c, cell);
        edrane::TXlfList::DisplayTarget(cell, m->target());
        if (cell.size() > std::string_view(m->target()).size())
            fuzz::broken("a display form is longer than its text", m->target());
        rows.push_back(const_cast<edrane::XlfMessage *>(m));
    }
    for (int c = 0; c < edrane::ColumnCount; ++c)
        edrane::SortRows(rows, c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &path = fuzz::scratchFile("editor.xlf");
    fuzz::putFile(path, std::string_view(reinterpret_cast<const char *>(data), size));

    edrane::TXlfList list;
    std::string error;
    if (!list.Load(path, error)) {
        if (!saysWhere(error))
            fuzz::broken("a refusal that does not say where", error.c_str());
        if (list.MessageCount() != 0 || list.NextSlot(0) != 0)
            fuzz::broken("a refused file left messages", error.c_str());
        return 0;
    }
    look(list);
    if (!list.Save())
        fuzz::broken("a file the editor loaded cannot be saved", list.SaveError().c_str());
    const std::string first = contentOf(path);

    edrane::TXlfList again;
    if (!again.Load(path, error))
        fuzz::broken("a file the editor saved does not load again", error.c_str());
    const auto before = messagesOf(list);
    const auto after = messagesOf(again);
    if (before.size() != after.size())
        fuzz::broken("a saved file holds another number of messages", "");
    for (size_t i = 0; i < before.size(); ++i)
        if (!same(*before[i], *after[i]))
            fuzz::broken("a saved message reads back changed", before[i]->source());
    if (!again.Save())
        fuzz::broken("a file the editor saved and loaded again cannot be saved", again.SaveError().c_str());
    if (contentOf(path) != first)
        fuzz::broken("saving a saved file again changed it", "");
    return 0;
}
