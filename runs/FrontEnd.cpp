/* FrontEnd.cpp - report lines of the run steps */
#include "FrontEnd.h"

#include "Pellora.h"

#include <string>

namespace runs {

void FrontEnd::report(std::string_view text) const { AppendMsgBuf(msgBuf, std::string(text).c_str()); }

void FrontEnd::reportLine(std::string_view text) const
{
    std::string line(text);
    line += lineEnd;
    AppendMsgBuf(msgBuf, line.c_str());
}

} // namespace runs
