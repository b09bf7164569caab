/* XlfMessage.h - one trans-unit of the file the editor has open */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace edrane {

/* The texts of a message, and the most bytes each may hold (the
   terminator not counted). The capacities are limits that are checked: a
   message takes the room of its texts, not of its limits. */
enum class XlfText : uint8_t { Source, Target, Note, ParamsNotes };
constexpr size_t SrcFileLimit = 51;
constexpr size_t TextLimit(XlfText text) { return text == XlfText::Target ? 4399 : 2199; }

class TXlfList;
class MessageStore;

/* The numbers and flags are the caller's to change in place; texts are
   changed through TXlfList::SetText, which keeps their room. Every text is
   UTF-8 as read (entities resolved, line breaks folded, placeholders in
   the form <x id="N" ts="SPEC" />) and zero-terminated. When
   lengthPreceded is set, the first character of source and of a non-empty
   target is the length prefix of the run-time string. */
struct XlfMessage {
    char dataType = ' '; /* 'S' (group datatype CString) or 'M' (MsgLib) */
    int msgNum = 0;      /* the trans-unit id */
    int translate = 0;   /* 1 for translate="yes" */
    int lineNum = 0;
    int maxBytes = 0; /* 0: no length limit */
    int numParams = 0;
    int lengthPreceded = 0;
    int internalOnly = 0;

    const char *srcFile() const { return m_srcFile; }
    const char *source() const { return m_texts; }
    const char *target() const { return m_texts + m_at[0]; }
    const char *note() const { return m_texts + m_at[1]; }
    const char *paramsNotes() const { return m_texts + m_at[2]; }

    std::string_view text(XlfText which) const
    {
        const uint16_t start = which == XlfText::Source ? 0 : m_at[static_cast<int>(which) - 1];
        const uint16_t end = which == XlfText::ParamsNotes ? m_end : m_at[static_cast<int>(which)];
        return std::string_view(m_texts + start, static_cast<size_t>(end - start - 1));
    }

private:
    friend class MessageStore;

    /* Names are kept once per list: many messages share a source file. */
    const char *m_srcFile = "";
    /* source, target, note and paramsNotes, each with its terminator, one
       after the other; m_at holds where target, note and paramsNotes start,
       m_end where the last one ends. */
    const char *m_texts = "\0\0\0";
    uint16_t m_at[3] = {1, 2, 3};
    uint16_t m_end = 4;
};

} // namespace edrane
