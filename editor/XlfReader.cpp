/* XlfReader.cpp - the editor's XLIFF reader: header, counts, the message table, trans-units, props and placeholders

   For

     <group datatype="CString">
       <trans-unit id="4" maxbytes="0" translate="yes">
         <source>Free <x id="1" ts="%d"/> of <x id="2" ts="%s"/></source>

   CString message 4 goes into its slot (4 + the CString base - 1) with the
   source `Free <x id="1" ts="%d" /> of <x id="2" ts="%s" />`. Texts stay
   UTF-8; a line break and the blanks after it fold into one blank. */
#include "XlfReader.h"

#include "LineReader.h"
#include "XmlFeed.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>

using namespace pellora;

namespace edrane {
namespace {


/* A line is handed to the parser in pieces of at most this many bytes. */
constexpr size_t MaxPiece = 2199;

const char *textName(XlfText which)
{
    switch (which) {
    case XlfText::Source: return "source";
    case XlfText::Target: return "target";
    case XlfText::Note: return "note";
    case XlfText::ParamsNotes: return "Params notes";
    }
    return "";
}

} // namespace

XlfReader::XlfReader(TXlfList &list, const std::string &path) : m_list(list), m_path(path) {}

void XlfReader::reject(const std::string &text)
{
    m_errorText += text;
    m_failed = true;
    if (m_stopAtFault)
        XML_StopParser(parser(), XML_FALSE);
}

/* Said once: the callbacks of the rest of the piece would each say it again. */
void XlfReader::outOfMemory()
{
    if (m_outOfMemory)
        return;
    m_outOfMemory = true;
    reject("Error: Out of memory while reading \"" + m_path + "\"");
}

void XlfReader::collect(const char *text, size_t len) { m_collected.append(text, len); }

void XlfReader::start(const char *name, const char **attrs)
{
    const Element element = m_elements.enter(name);
    if (element == Element::X) {
        if (m_elements.keepsText())
            rebuildPlaceholder(attrs, [this](const char *text, size_t len) { collect(text, len); });
        return;
    }
    m_collected.clear();

    switch (element) {
    case Element::Xliff:
        for (const char **a = attrs; a[0]; a += 2)
            if (std::strcmp(a[0], "version") == 0 && std::strcmp(a[1], "1.0") != 0) {
                reject("Error: This is not xliff version 1.0");
                return;
            }
        break;
    case Element::File: startFile(attrs); break;
    case Element::Count: startCount(attrs); break;
    case Element::Group: startGroup(attrs); break;
    case Element::Body: startBody(); break;
    case Element::TransUnit: startTransUnit(attrs); break;
    case Element::Prop:
        for (const char **a = attrs; a[0]; a += 2)
            markPropTypes(a[1], m_propPending);
        break;
    default: break;
    }
}

void XlfReader::startFile(const char **attrs)
{
    XlfHeader &header = m_list.m_header;
    const std::pair<const char *, std::string *> fileAttributes[] = {
        {"source-language", &header.sourceLanguage}, {"target-language", &header.targetLanguage},
        {"original", &header.original},              {"datatype", &header.datatype},
        {"category", &header.category},              {"product-name", &header.productName},
        {"product-version", &header.productVersion}};
    for (const char **a = attrs; a[0]; a += 2)
        for (const auto &[attribute, field] : fileAttributes)
            if (std::strcmp(a[0], attribute) == 0)
                *field = a[1];
}

void XlfReader::rejectLateCount() { reject("Error: A count in \"" + m_path + "\" comes after the body"); }

void XlfReader::startCount(const char **attrs)
{
    XlfHeader &header = m_list.m_header;
    /* The table is sized by the counts before the body: a later one would
       be written back into the header and size another table. */
    if (m_tableBuilt) {
        ++m_lateCounts;
        rejectLateCount();
        return;
    }
    for (const char **a = attrs; a[0]; a += 2) {
        if (std::strcmp(a[0], "count-type") != 0)
            continue;
        const char type = countTypeOf(a[1]);
        if (!type) {
            reject(std::string("Error: Invalid count-type \"") + a[1] + "\" in count tag");
            return;
        }
        if (header.countType == ' ')
            header.countType = type;
        else
            header.nextCount = CountInfo{type, 0};
    }
}

void XlfReader::startGroup(const char **attrs)
{
    const int type = groupTypeOf(attrs);
    if (type < 0)
        reject(GroupTypeError);
    else if (type)
        m_groupType = static_cast<char>(type);
}

/* The table is sized once, by the counts read before the first body. */
void XlfReader::startBody()
{
    if (m_tableBuilt)
        return;
    m_tableBuilt = true;
    try {
        m_list.buildTable();
    } catch (const std::bad_alloc &) {
        reject("Error: Could not allocate space for message list");
    }
}

std::string XlfReader::messageName(char dataType, int msgNum) const
{
    return "Message #" + std::to_string(msgNum) + " of type " +
           (dataType == 'M' ? "MsgLib" : "CString") + " in \"" + m_path + "\"";
}

/* The id decides the slot, whatever the order of the attributes. A
   message that cannot be stored refuses the file: saving it would lose
   what was skipped. */
void XlfReader::startTransUnit(const char **attrs)
{
    commit();
    const char *id = nullptr;
    for (const char **a = attrs; a[0]; a += 2)
        if (std::strcmp(a[0], "id") == 0)
            id = a[1];
    if (m_groupType != 'S' && m_groupType != 'M') {
        reject("Error: Message with invalid datatype");
        return;
    }
    if (!id) {
        reject("Error: A message without id in \"" + m_path + "\"");
        return;
    }
    const int msgNum = decimal(id);
    const int64_t slot = m_tableBuilt ? m_list.slotOf(m_groupType, msgNum) : -1;
    if (slot < 0) {
        reject("Error: " + messageName(m_groupType, msgNum) + " is outside the counts of the file");
        return;
    }
    if (m_list.m_slots.at(slot)) {
        reject("Error: " + messageName(m_groupType, msgNum) + " is in the file twice");
        return;
    }
    XlfMessage *message = m_list.m_store.newMessage();
    message->dataType = m_groupType;
    message->msgNum = msgNum;
    for (const char **a = attrs; a[0]; a += 2) {
        if (std::strcmp(a[0], "maxbytes") == 0)
            message->maxBytes = decimal(a[1]);
        else if (std::strcmp(a[0], "translate") == 0)
            message->translate = std::strcmp(a[1], "yes") == 0 ? 1 : 0;
    }
    m_list.m_slots.set(slot, message);
    m_current = message;
    for (std::string &text : m_texts)
        text.clear();
    m_srcFile.clear();
}

void XlfReader::commit()
{
    if (!m_current)
        return;
    m_list.m_store.setTexts(*m_current, m_texts[0], m_texts[1], m_texts[2], m_texts[3]);
    m_list.m_store.setSrcFile(*m_current, m_srcFile);
    m_current = nullptr;
}

void XlfReader::end(const char *name)
{
    const Element element = m_elements.leave(name);
    switch (element) {
    case Element::X: return;
    case Element::Prop: endProp(); break;
    case Element::Note: stage(XlfText::Note); break;
    case Element::Source: stage(XlfText::Source); break;
    case Element::Target: stage(XlfText::Target); break;
    case Element::Count: {
        /* A count opened after the body began was refused at its start
           tag. One opened before it and closed after it would change the
           header but not the table built from it: the file saved from it
           would not load again. */
        if (m_lateCounts > 0) {
            --m_lateCounts;
            break;
        }
        if (m_tableBuilt) {
            rejectLateCount();
            break;
        }
        XlfHeader &header = m_list.m_header;
        (header.nextCount ? header.nextCount->count : header.count) = decimal(m_collected.text());
        break;
    }
    case Element::TransUnit: commit(); break;
    default: break;
    }
    m_collected.clear();
}

void XlfReader::endProp()
{
    const int type = takePendingProp(m_propPending);
    if (type == PropTypeCount)
        return;
    if (type == PropTran) {
        if (m_collected.cut()) {
            reject("Error: The Tran prop of \"" + m_path + "\" is longer than " +
                   std::to_string(Collection::Limit) + " bytes");
            return;
        }
        m_list.m_header.tran = m_collected.view();
        return;
    }
    if (!m_current)
        return;
    switch (type) {
    case PropSourceFile:
        if (m_collected.cut() || m_collected.view().size() > SrcFileLimit) {
            reject("Error: The Source file of " + messageName(m_current->dataType, m_current->msgNum) +
                   " is longer than " + std::to_string(SrcFileLimit) + " bytes");
            return;
        }
        m_srcFile = m_collected.view();
        break;
    case PropLineNumber:
        m_current->lineNum = decimal(m_collected.text());
        break;
    case PropNumParams:
        m_current->numParams = decimal(m_collected.text());
        break;
    case PropParamsNotes: stage(XlfText::ParamsNotes); break;
    case PropLengthPreceded: m_current->lengthPreceded = m_collected.view() == "yes" ? 1 : 0; break;
    case PropInternalOnly: m_current->internalOnly = m_collected.view() == "yes" ? 1 : 0; break;
    }
}

void XlfReader::stage(XlfText which)
{
    if (!m_current)
        return;
    std::string_view text = m_collected.view();
    if (text.find('\n') != std::string_view::npos) {
        fold(text, m_folded);
        text = m_folded;
    }
    if (m_collected.cut() || text.size() > TextLimit(which)) {
        reject("Error: The " + std::string(textName(which)) + " of " +
               messageName(m_current->dataType, m_current->msgNum) + " is longer than " +
               std::to_string(TextLimit(which)) + " bytes");
        return;
    }
    m_texts[static_cast<int>(which)].assign(text);
}

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

enum class Outcome { Loaded, Failed, ReadAgain };

/* One reading of the file from its start. In blocks, a fault of the
   document stops it at once and asks for a reading by lines. */
Outcome readOnce(TXlfList &list, std::FILE *file, Feed feed, const std::string &path,
                 std::string &errorText)
{
    XlfReader reader(list, path);
    reader.stopAtFault(feed == Feed::Blocks);
    XML_Parser parser = reader.parser();
    const FeedEnd end = feedXml(parser, file, feed, MaxPiece, [&] { return reader.failed(); });
    if (end == FeedEnd::ReadFault) {
        errorText = "Error: Cannot read \"" + path + "\"\r\n";
        return Outcome::Failed;
    }
    if (end != FeedEnd::Done && feed == Feed::Blocks)
        return Outcome::ReadAgain;
    const auto line = [&] { return std::to_string(XML_GetCurrentLineNumber(parser)); };
    if (end == FeedEnd::ParserFault) {
        errorText = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " + line() + "\n";
        return Outcome::Failed;
    }
    if (end == FeedEnd::Refused) {
        errorText = reader.errorText() + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser) - 1) + "\n";
        return Outcome::Failed;
    }
    /* The document must be complete: the parser is told where the input
       ends, and a file cut short is refused with what is missing. */
    if (XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_ERROR) {
        errorText = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " + line() + "\n";
        return Outcome::Failed;
    }
    return Outcome::Loaded;
}

} // namespace

int TXlfList::Load(const std::string &path, std::string &errorText)
{
    Clear();
    m_header = XlfHeader();
    m_path = path;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        errorText = "Error: Cannot open \"" + path + "\"\r\n";
        return 0;
    }
    /* Only a file that can be read a second time is read in blocks. */
    struct stat info {};
    const bool regular = fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode);
    try {
        Outcome outcome = readOnce(*this, file.get(), regular ? Feed::Blocks : Feed::Lines, path, errorText);
        if (outcome == Outcome::ReadAgain) {
            Clear();
            m_header = XlfHeader();
            std::rewind(file.get());
            outcome = readOnce(*this, file.get(), Feed::Lines, path, errorText);
        }
        if (outcome != Outcome::Loaded) {
            Clear();
            return 0;
        }
    } catch (const std::bad_alloc &) {
        Clear();
        errorText = "Error: Out of memory while reading \"" + path + "\"\r\n";
        return 0;
    }
    setCodePages();
    return 1;
}

} // namespace edrane
