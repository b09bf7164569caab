/* XlfReader.h - the parser callbacks that read an XLIFF file into a TXlfList */
#pragma once

#include "TXlfList.h"
#include "XliffSyntax.h"

#include <expat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace edrane {

/* One reading of a file: the callbacks' state, registered as the parser's
   user data. The callbacks fill the list; a fault of the document sets the
   error flag and adds its text to the error text, and the callbacks go on
   to the end of the piece the parser was given. */
class XlfReader : public pellora::XliffParser {
public:
    XlfReader(TXlfList &list, const std::string &path);

    bool failed() const { return m_failed; }
    const std::string &errorText() const { return m_errorText; }
    /* Stop the parser at the first fault (when the file is read in
       blocks: it is then read again a line at a time for the report). */
    void stopAtFault(bool stop) { m_stopAtFault = stop; }

private:
    void start(const char *name, const char **attrs) override;
    void end(const char *name) override;
    void collect(const char *text, size_t len) override;
    void outOfMemory() override;
    void reject(const std::string &text);
    /* A count that opens or closes after the body began. */
    void rejectLateCount();

    void startFile(const char **attrs);
    void startCount(const char **attrs);
    void startGroup(const char **attrs);
    void startBody();
    void startTransUnit(const char **attrs);
    void endProp();
    /* The collected text, folded, into a text of the current message. */
    void stage(XlfText which);
    /* The staged texts go into the current message. */
    void commit();
    /* "Message #7 of type CString in "a.xlf"" */
    std::string messageName(char dataType, int msgNum) const;

    TXlfList &m_list;
    std::string m_path;
    bool m_failed = false;
    bool m_outOfMemory = false;
    bool m_stopAtFault = false;
    std::string m_errorText;

    pellora::Collection m_collected;
    std::string m_folded;
    bool m_propPending[pellora::PropTypeCount] = {};
    char m_groupType = ' ';
    bool m_tableBuilt = false;
    /* Counts opened after the body began and not yet closed. */
    int m_lateCounts = 0;

    /* The message being read and its texts until its end tag. */
    XlfMessage *m_current = nullptr;
    std::string m_texts[4];
    std::string m_srcFile;
};

} // namespace edrane
