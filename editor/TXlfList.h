/* TXlfList.h - the editor's model of the one XLIFF file it has open */
#pragma once

#include "MessageStore.h"
#include "SlotTable.h"
#include "XlfMessage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace edrane {

/* The second count of a file. */
struct CountInfo {
    char countType = ' ';
    int count = 0;
};

/* The file's header as read: the file element's values, the Tran prop and
   the counts. A count's value is the highest message number of its type. */
struct XlfHeader {
    std::string sourceLanguage, targetLanguage, original, datatype, category, productName,
        productVersion, tran;
    char countType = ' '; /* 'S', 'M', or ' ' for none */
    int count = 0;
    std::optional<CountInfo> nextCount;
};

/* The messages of one XLIFF file in a table with one slot per message
   number and string type, read and written by the editor itself, and the
   code pages of the file's languages.

   Slots: with counts CString 10 and MsgLib 3 (in that order) the table has
   13 slots; CString message N lies in slot N - 1, MsgLib message N in slot
   10 + N - 1. The messages never change in number: the editor changes
   fields of existing messages, so the counts are written back as read. */
class TXlfList {
public:
    TXlfList();
    ~TXlfList();
    TXlfList(const TXlfList &) = delete;
    TXlfList &operator=(const TXlfList &) = delete;

    /* Reads the file. Returns 1; or 0 with no messages and one report in
       errorText (replacing what it held): the file cannot be opened or
       read, the parser's error with its line, or a fault of the document
       followed by " at line " and its line. Each line says what to look at;
       none is cut, and nothing of the file is skipped. */
    int Load(const std::string &path, std::string &errorText);

    /* Writes every message back into the loaded file. Returns 1 when the
       whole file was written; 0 otherwise, and then the file on disk is as
       it was and SaveError() says why. The old file is kept under its name
       + "_OLD" until the new one is complete; a file of that name fails the
       save. The list itself never changes. */
    int Save();
    const std::string &SaveError() const { return m_saveError; }

    /* Frees every message, the table and the second count. */
    void Clear();

    const XlfHeader &Header() const { return m_header; }
    const std::string &Path() const { return m_path; }

    /* The slot count. */
    int64_t MessageCount() const { return m_slots.size(); }
    /* The message in a slot from 0 to MessageCount() - 1, or null. */
    XlfMessage *Slot(int64_t index) const { return m_slots.at(index); }
    /* The first slot at or after from that holds a message, or
       MessageCount(): a walk over the messages in slot order. */
    int64_t NextSlot(int64_t from) const { return m_slots.next(from); }
    int64_t CStringBase() const { return m_cstringBase; }
    int64_t MsgLibBase() const { return m_msgLibBase; }

    /* The message of a type ('M', or any other value for CString) and
       number; null when its slot is empty, holds another number, or does
       not exist. Valid until Clear. */
    XlfMessage *FindMessage(char dataType, int msgNum) const;

    /* Changes a text of a message of this list. Returns false, the text
       unchanged, when it is longer than its limit. */
    bool SetText(XlfMessage &message, XlfText which, std::string_view text);

    /* The ANSI code pages of the source and target language (-1 for a
       language not in the table; an empty target language is English),
       and the font character sets they stand for. */
    int SourceCodePage() const { return m_sourcePage; }
    int TargetCodePage() const { return m_targetPage; }
    int SourceCharset() const { return CharsetOf(m_sourcePage); }
    int TargetCharset() const { return CharsetOf(m_targetPage); }
    static int CharsetOf(int ansiCodePage);

    /* A zero-terminated UTF-8 text converted in place to the ANSI code
       page of the source or target language (the result is never longer).
       Returns 1, or 0 when the text is no UTF-8 or the language has no
       code page; the text is then unspecified. An empty text succeeds. */
    int Utf8ToSourceAnsi(char *text) const;
    int Utf8ToTargetAnsi(char *text) const;
    /* The reverse for the source language, within size bytes (terminator
       included); 0 when the result does not fit. */
    int SourceAnsiToUtf8(char *text, size_t size) const;

    /* The form in which source texts, notes and parameter notes are shown
       and searched: line breaks and the blanks after them as one blank,
       a placeholder as its printf specification (Free %d of %s). Returns
       1, or 0 when a placeholder is cut short (out then ends there). */
    static int DisplayText(std::string &out, std::string_view in);
    /* The form of target texts: a placeholder as its number (Free <1> of <2>). */
    static int DisplayTarget(std::string &out, std::string_view in);
    /* A text as it is written into the file: XML's markup characters
       escaped, placeholders kept as they are. */
    static std::string EscapeText(std::string_view text);

private:
    friend class XlfReader;

    /* Sizes the table from the counts read (at <body>). */
    void buildTable();
    /* The slot of a message, or -1 when it lies outside the table. */
    int64_t slotOf(char dataType, int msgNum) const;
    void setCodePages();

    XlfHeader m_header;
    std::string m_path;
    MessageStore m_store;
    SlotTable m_slots;
    int64_t m_cstringBase = 0;
    int64_t m_msgLibBase = 0;
    /* How many slots each type has (its count, 0 when it has none). */
    int64_t m_cstringSlots = 0;
    int64_t m_msgLibSlots = 0;
    int m_sourcePage = -1;
    int m_targetPage = -1;
    std::string m_saveError;
};

} // namespace edrane
