/* MessageBuffer.cpp - the run's report buffer, kept for the life of the process */
#include "ConsoleState.h"

#include "ReportBuffer.h"

#include <cstdio>
#include <cstring>

namespace kortel {
namespace {

/* Never freed: the process ends with its one run. */
runs::ReportBuffer &buffer()
{
    static runs::ReportBuffer *b = new runs::ReportBuffer;
    return *b;
}

} // namespace

char *msgBuf() { return buffer().data(); }

size_t msgBufSize() { return buffer().size(); }

void printMsgBuf()
{
    const char *text = msgBuf();
    fwrite(text, 1, strlen(text), stdout);
}

void emptyMsgBuf() { msgBuf()[0] = '\0'; }

void report(const std::string &line) { AppendMsgBuf(msgBuf(), line.c_str()); }

} // namespace kortel
