/* XliffDocument.h - the XLIFF document the library writes, shared by create and update */
#pragma once

#include "OutputFile.h"
#include "XliffLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/* What a document run left behind. */
enum class DocumentResult {
    Empty = 0,            /* the record list is empty */
    Written = 1,          /* every current record was written */
    ConversionFailed = 2, /* a language is unsupported or a text did not convert */
};

/* Messages written by one run, by outcome. They are added to the library's
   counters only when the whole file has been written. */
struct WrittenCounts {
    int newCount = 0;
    int changedCount = 0;
    int unchangedCount = 0;
};

/* Adds what one run wrote to the library's counters (after a complete file). */
void addWrittenCounts(const WrittenCounts &counts);

/* Writes the header and every current record of the library state into
   out, keeping the closing lines of the open elements on a stack. The
   records are left as they were: their texts are converted and escaped
   into strings on the way, so no text is ever cut or changed in place.

   Usage: run(), then finish() whatever run() returned, then close out. */
class XliffDocument {
public:
    XliffDocument(int toolId, OutputFile &out) : m_toolId(toolId), m_out(out) {}

    DocumentResult run(WrittenCounts &counts);

    /* Writes the closing lines still pending (</body>, </file>, </xliff>). */
    void finish();

    /* Forgets the pending lines without writing them (the file is dropped). */
    void discard() { m_pending.clear(); }

private:
    void push(std::string_view closingLine) { m_pending.push_back(closingLine); }
    void pop();

    int m_toolId;
    OutputFile &m_out;
    std::vector<std::string_view> m_pending;
};

/* Writes the document into out and closes it. Returns true when the whole
   document is in the file. Otherwise the reason is in msgBuf: no records,
   a failed conversion, or a failed write naming the file `name` and ending
   with `outcome`, which says what became of it. */
bool writeWholeDocument(int toolId, OutputFile &out, const std::string &name,
                        std::string_view outcome, WrittenCounts &counts, char *msgBuf);

} // namespace pellora
