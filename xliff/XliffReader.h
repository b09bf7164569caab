/* XliffReader.h - what the parser callbacks gather while an XLIFF file is read */
#pragma once

#include "RecordConversion.h"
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

/* The callbacks' state for one load, registered as the parser's user data. */
class XliffReader {
public:
    XliffReader();
    ~XliffReader();
    XliffReader(const XliffReader &) = delete;
    XliffReader &operator=(const XliffReader &) = delete;

    XML_Parser parser() const { return m_parser; }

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
    static void XMLCALL onStart(void *self, const XML_Char *name, const XML_Char **attrs);
    static void XMLCALL onEnd(void *self, const XML_Char *name);
    static void XMLCALL onText(void *self, const XML_Char *text, int len);

    void start(const char *name, const char **attrs);
    void keepText(bool keep);
    void end(const char *name);
    void collect(const char *text, size_t len);
    void clearCollected();
    std::string_view collected() const;
    /* The collected text with a terminator. */
    const char *collectedText();
    void reject(const std::string &text);
    void outOfMemory();

    void startCount(const char **attrs);
    void endProp();
    enum Folding { AsRead, Fold };
    void store(TextField field, Folding folding);
    void storeText(TextField field, Folding folding);
    unsigned long line() const;

    XML_Parser m_parser;
    /* The open elements, innermost last, and whether the character data
       in each may be stored. */
    struct Open {
        uint8_t element; /* Element, XliffReader.cpp */
        bool keepsText;
    };
    std::vector<Open> m_open;
    bool m_keepingText = true; /* the character data handler is set */
    Record *m_current = nullptr; /* the record the callbacks fill */
    int m_openUnits = 0;
    bool m_outOfMemory = false;
    /* The character data of the element being read, up to a limit; it
       grows as long texts come. */
    std::string m_collected;
    bool m_collectedCut = false; /* more text came than the collection keeps */
    std::string m_folded;
    bool m_propPending[7] = {};
    UnplainRecords m_unplain;
    std::vector<PendingText> m_pending;
    std::map<std::pair<Record *, TextField>, size_t> m_pendingIndex;
    std::vector<Overlong> m_overlong;
};

} // namespace pellora
