/* XliffReader.h - what the parser callbacks gather while an XLIFF file is read */
#pragma once

#include "RecordConversion.h"
#include "XliffSyntax.h"
#include "records/Record.h"

#include <expat.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellora {

/* A text too long for its field as read: kept here until the conversion
   into its code page, which may make it fit (UTF-8 takes up to three bytes
   where the code page takes one or two). */
struct PendingText {
    Record *rec;
    TextField field;
    unsigned long line;
    std::string text;
};

/* A text that does not fit its field: reported after the file was read. */
struct Overlong {
    unsigned long line;
    std::string report;
};

/* The callbacks' state for one load. */
class XliffReader : public XliffParser {
public:
    XliffReader();

    /* True while a trans-unit has been opened and not yet closed: a file
       that ends there ends inside a message. */
    bool insideMessage() const { return m_openUnits > 0; }

    /* The records whose texts need converting into their code pages. */
    const UnplainRecords &unplain() const { return m_unplain; }

    /* Texts waiting for their conversion, in document order. */
    std::vector<PendingText> &pendingTexts() { return m_pending; }
    std::vector<Overlong> &overlong() { return m_overlong; }

    /* A report line for a text that does not fit its field. */
    static std::string overlongReport(const Record *rec, TextField field, unsigned long line,
                                      const std::string &length);

private:
    void start(const char *name, const char **attrs) override;
    void end(const char *name) override;
    void collect(const char *text, size_t len) override;
    void clearCollected();
    std::string_view collected() const;
    /* The collected text with a terminator. */
    const char *collectedText();
    void reject(const std::string &text);
    void outOfMemory() override;

    void startCount(const char **attrs);
    void endProp();
    enum Folding { AsRead, Fold };
    void store(TextField field, Folding folding);
    void storeText(TextField field, Folding folding);
    unsigned long line() const;

    Record *m_current = nullptr; /* the record the callbacks fill */
    int m_openUnits = 0;
    bool m_outOfMemory = false;
    /* The character data of the element being read, up to a limit; it
       grows as long texts come. */
    Collection m_collected;
    std::string m_folded;
    bool m_propPending[7] = {};
    UnplainRecords m_unplain;
    std::vector<PendingText> m_pending;
    std::map<std::pair<Record *, TextField>, size_t> m_pendingIndex;
    std::vector<Overlong> m_overlong;
};

} // namespace pellora
