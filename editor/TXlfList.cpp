/* TXlfList.cpp - the message table, its slots, the code pages of the languages and the display forms */
#include "TXlfList.h"

#include "CodePages.h"
#include "LanguageTable.h"
#include "XmlEscape.h"

#include <algorithm>
#include <cstring>

namespace edrane {

TXlfList::TXlfList() = default;

TXlfList::~TXlfList() = default;

void TXlfList::Clear()
{
    m_slots.clear();
    m_store.clear();
    m_header.nextCount.reset();
    m_cstringBase = m_msgLibBase = 0;
    m_cstringSlots = m_msgLibSlots = 0;
}

/* The first count's type starts at slot 0, the other type at the first
   count. A count without a type (a count element without count-type)
   writes no line and sizes nothing; a count below 0 gives no slots. */
void TXlfList::buildTable()
{
    struct Count {
        char type;
        int64_t slots;
    };
    Count counts[2];
    int n = 0;
    if (m_header.countType == 'S' || m_header.countType == 'M')
        counts[n++] = {m_header.countType, m_header.count > 0 ? m_header.count : 0};
    if (m_header.nextCount)
        counts[n++] = {m_header.nextCount->countType, m_header.nextCount->count > 0 ? m_header.nextCount->count : 0};
    m_cstringBase = m_msgLibBase = -1;
    m_cstringSlots = m_msgLibSlots = 0;
    if (n == 0) {
        m_slots.reset(0);
        return;
    }
    const bool cstringFirst = counts[0].type == 'S';
    (cstringFirst ? m_cstringBase : m_msgLibBase) = 0;
    (cstringFirst ? m_cstringSlots : m_msgLibSlots) = counts[0].slots;
    if (n == 2) {
        /* The second count sizes the other type, whatever it names. */
        (cstringFirst ? m_msgLibBase : m_cstringBase) = counts[0].slots;
        (cstringFirst ? m_msgLibSlots : m_cstringSlots) = counts[1].slots;
    }
    m_slots.reset(counts[0].slots + (n == 2 ? counts[1].slots : 0));
}

int64_t TXlfList::slotOf(char dataType, int msgNum) const
{
    const bool msgLib = dataType == 'M';
    const int64_t slots = msgLib ? m_msgLibSlots : m_cstringSlots;
    if (msgNum < 1 || msgNum > slots)
        return -1;
    return (msgLib ? m_msgLibBase : m_cstringBase) + msgNum - 1;
}

XlfMessage *TXlfList::FindMessage(char dataType, int msgNum) const
{
    const int64_t slot = slotOf(dataType, msgNum);
    XlfMessage *message = slot < 0 ? nullptr : m_slots.at(slot);
    return message && message->msgNum == msgNum ? message : nullptr;
}

bool TXlfList::SetText(XlfMessage &message, XlfText which, std::string_view text)
{
    if (text.size() > TextLimit(which))
        return false;
    m_store.setText(message, which, text);
    return true;
}

void TXlfList::setCodePages()
{
    m_sourcePage = pellora::ansiCodePageOf(pellora::languageIdOf(m_header.sourceLanguage));
    /* No target language: English. */
    m_targetPage = m_header.targetLanguage.empty()
                       ? pellora::ansiCodePageOf(pellora::languageIdOf("en"))
                       : pellora::ansiCodePageOf(pellora::languageIdOf(m_header.targetLanguage));
}

int TXlfList::CharsetOf(int ansiCodePage)
{
    switch (ansiCodePage) {
    case 874: return 222;  /* Thai */
    case 932: return 128;  /* Shift-JIS */
    case 936: return 134;  /* GB2312 */
    case 949: return 129;  /* Hangul */
    case 950: return 136;  /* Big5 */
    case 1250: return 238; /* East Europe */
    case 1251: return 204; /* Russian */
    case 1253: return 161; /* Greek */
    case 1254: return 162; /* Turkish */
    case 1255: return 177; /* Hebrew */
    case 1256: return 178; /* Arabic */
    default: return 0;     /* ANSI */
    }
}

namespace {

int toPage(char *text, int codePage)
{
    if (!text)
        return 0;
    if (*text == '\0')
        return 1;
    if (codePage < 0)
        return 0;
    std::string failure;
    return pellora::textToOem(text, std::strlen(text) + 1, codePage, failure) ? 1 : 0;
}

} // namespace

int TXlfList::Utf8ToSourceAnsi(char *text) const { return toPage(text, m_sourcePage); }

int TXlfList::Utf8ToTargetAnsi(char *text) const { return toPage(text, m_targetPage); }

int TXlfList::SourceAnsiToUtf8(char *text, size_t size) const
{
    if (!text || size == 0)
        return 0;
    if (*text == '\0')
        return 1;
    if (m_sourcePage < 0)
        return 0;
    return pellora::textToUtf8(text, size, m_sourcePage) ? 1 : 0;
}

namespace {

constexpr std::string_view PlaceholderStart = "<x id=";

/* <x id="2" ts="%s" /> shows as %s: from the next '%' up to the next
   quote, then past the quote, the blank, the '/' and the '>'. Returns
   where the text goes on, or npos when the placeholder is cut short. */
size_t shownAsSpecification(std::string_view in, size_t at, std::string &out)
{
    const size_t percent = in.find('%', at + PlaceholderStart.size());
    if (percent == std::string_view::npos)
        return std::string_view::npos;
    const size_t quote = in.find('"', percent);
    if (quote == std::string_view::npos) {
        out.append(in.substr(percent));
        return std::string_view::npos;
    }
    out.append(in.substr(percent, quote - percent));
    return std::min(in.size(), quote + 4);
}

/* <x id="2" ts="%s" /> shows as <2>: the '<', the id up to its quote, and
   the placeholder's '>'. */
size_t shownAsNumber(std::string_view in, size_t at, std::string &out)
{
    out.push_back('<');
    const size_t idStart = at + PlaceholderStart.size() + 1; /* past <x id=" */
    size_t quote = idStart < in.size() ? in.find('"', idStart) : std::string_view::npos;
    if (quote == std::string_view::npos)
        quote = in.size();
    if (idStart < quote)
        out.append(in.substr(idStart, quote - idStart));
    const size_t close = quote < in.size() ? in.find('>', quote) : std::string_view::npos;
    if (close == std::string_view::npos)
        return std::string_view::npos;
    out.push_back('>');
    return close + 1;
}

/* The display forms differ at a placeholder only. A line break, with
   the tabs, line feeds and blanks right after it, is one blank in both. */
int displayForm(std::string &out, std::string_view in, bool target)
{
    out.clear();
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '\r' || c == '\n') {
            out.push_back(' ');
            ++i;
            while (i < in.size() && (in[i] == '\t' || in[i] == '\n' || in[i] == ' '))
                ++i;
        } else if (c == '<' && in.substr(i, PlaceholderStart.size()) == PlaceholderStart) {
            const size_t next = target ? shownAsNumber(in, i, out) : shownAsSpecification(in, i, out);
            if (next == std::string_view::npos)
                return 0;
            i = next;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return 1;
}

} // namespace

int TXlfList::DisplayText(std::string &out, std::string_view in) { return displayForm(out, in, false); }

int TXlfList::DisplayTarget(std::string &out, std::string_view in) { return displayForm(out, in, true); }

std::string TXlfList::EscapeText(std::string_view text) { return pellora::escapeXml(text); }

} // namespace edrane
