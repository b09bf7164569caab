/* XlfWriter.cpp - Save: the whole file written anew in the tool chain's layout, beside the old one

   The document is the one every writer of the tool chain writes, with the
   editor's file start tag (tool="Edrane" ts="mdb") and the counts exactly
   as read. Every message is written in slot order; a group opens for the
   first message and again whenever the string type changes. */
#include "TXlfList.h"

#include "OutputFile.h"
#include "XliffLayout.h"

#include <new>
#include <vector>

using namespace pellora;

namespace edrane {
namespace {

constexpr const char *BackupSuffix = "_OLD";

LayoutHeader layoutHeader(const XlfHeader &h)
{
    LayoutHeader header;
    header.sourceLanguage = h.sourceLanguage;
    header.targetLanguage = h.targetLanguage;
    header.original = h.original;
    header.datatype = h.datatype;
    header.category = h.category;
    header.productName = h.productName;
    header.productVersion = h.productVersion;
    header.tran = h.tran;
    copyCounts(header, h);
    return header;
}

LayoutUnit layoutUnit(const XlfMessage &m)
{
    LayoutUnit u;
    u.msgNum = m.msgNum;
    u.maxBytes = m.maxBytes;
    u.translate = m.translate != 0;
    u.source = m.text(XlfText::Source);
    u.target = m.text(XlfText::Target);
    u.srcFile = m.srcFile();
    u.lineNum = m.lineNum;
    u.numParams = m.numParams;
    u.paramsNotes = m.text(XlfText::ParamsNotes);
    u.lengthPreceded = m.lengthPreceded != 0;
    u.internalOnly = m.internalOnly != 0;
    u.note = m.text(XlfText::Note);
    return u;
}

/* The closing lines of the open elements, innermost last. */
class ClosingLines {
public:
    explicit ClosingLines(OutputFile &out) : m_out(out) { m_lines.reserve(10); }
    void push(std::string_view line) { m_lines.push_back(line); }
    void pop()
    {
        if (m_lines.empty())
            return;
        m_out.write(m_lines.back());
        m_lines.pop_back();
    }
    void popAll()
    {
        while (!m_lines.empty())
            pop();
    }

private:
    OutputFile &m_out;
    std::vector<std::string_view> m_lines;
};

} // namespace

int TXlfList::Save()
{
    m_saveError.clear();
    const std::string quoted = "\"" + m_path + "\"";
    try {
        OutputFile out(m_path);
        const std::string backup = out.target() + BackupSuffix;
        /* Asked before anything is written, and again when the new file
           takes the name: a file of the backup's name is never replaced. */
        if (pathExists(out.target()) && pathExists(backup)) {
            m_saveError = "Error: Cannot save " + quoted + ": a file \"" + backup +
                          "\" is in the way of its backup.\r\n";
            return 0;
        }
        if (!out.create()) {
            m_saveError = "Error: Cannot save " + quoted + ": the new file could not be created (" +
                          out.errorText() + ").\r\n";
            return 0;
        }
        ClosingLines closing(out);
        out.write(DocumentStart);
        closing.push(CloseXliff);
        out.write(fileStartTag("Edrane", true, layoutHeader(m_header)));
        closing.push(CloseFile);
        out.write(headerLines(layoutHeader(m_header)));
        out.write(OpenBody);
        closing.push(CloseBody);
        std::string unit;
        char openGroup = 0;
        for (int64_t slot = m_slots.next(0); slot < m_slots.size(); slot = m_slots.next(slot + 1)) {
            const XlfMessage &message = *m_slots.at(slot);
            if (message.dataType != openGroup) {
                if (openGroup != 0)
                    closing.pop();
                out.write(groupStartLine(message.dataType));
                closing.push(CloseGroup);
                openGroup = message.dataType;
            }
            unit.clear();
            appendTransUnit(unit, layoutUnit(message));
            out.write(unit);
        }
        closing.popAll();
        if (!out.close()) {
            m_saveError = "Error: Cannot save " + quoted + ": writing the new file failed (" +
                          out.errorText() + ").\r\n";
            return 0;
        }
        if (!out.commit(BackupSuffix, platform::FileReplacement::TakenBackup::Refuse)) {
            m_saveError = out.failedStep() == platform::FileReplacement::Step::Backup
                              ? "Error: Cannot save " + quoted + ": the backup \"" + backup +
                                    "\" could not be made (" + out.commitErrorText() + ").\r\n"
                              : "Error: Cannot save " + quoted + ": the new file could not take its name (" +
                                    out.commitErrorText() + ").\r\n";
            return 0;
        }
    } catch (const std::bad_alloc &) {
        m_saveError = "Error: Cannot save " + quoted + ": out of memory.\r\n";
        return 0;
    }
    return 1;
}

} // namespace edrane
