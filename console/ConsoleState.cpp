/* ConsoleState.cpp - the source list, XLIFF file name and front end of the run */
#include "ConsoleState.h"

#include <cstdio>

namespace kortel {

SourceList &sources()
{
    // This function-local static is built on the first call and is shared by every caller for the
    // rest of the process.
    static SourceList list;
    return list;
}

std::string &xliffName()
{
    static std::string name;
    return name;
}

const runs::FrontEnd &frontEnd()
{
    // The lambda runs only once, so the msgBuf() pointer is taken once on the first call and
    // reused by every run step.
    static const runs::FrontEnd fe = [] {
        runs::FrontEnd f;
        f.msgBuf = msgBuf();
        f.lineEnd = "\n";
        f.toolId = TOOL_KORTEL;
        f.badLanguage = "Error: Unable to get target-language\n"
                        "       Please check langID again.\n";
        f.progress = [](const std::string &text) { printf("%s\n", text.c_str()); };
        // Emptying the buffer after printing keeps these lines from being printed again when
        // Dispatch prints the buffer at the end.
        f.showReportNow = [] {
            printMsgBuf();
            emptyMsgBuf();
        };
        return f;
    }();
    return fe;
}

} // namespace kortel
