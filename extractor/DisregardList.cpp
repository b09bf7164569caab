/* DisregardList.cpp - the process-wide list of texts never made messages (-d) */
#include "DisregardList.h"

#include <forward_list>
#include <string>

namespace extractor {
namespace {

/* Process-wide, as the front ends add texts before the extractor runs and
   two extractions never overlap. */
std::forward_list<std::string> &list()
{
    static std::forward_list<std::string> texts;
    return texts;
}

} // namespace

void pushDisregardText(std::string_view text) { list().emplace_front(text); }

bool isDisregarded(std::string_view text)
{
    for (const std::string &t : list())
        if (t == text)
            return true;
    return false;
}

void clearDisregardList() { list().clear(); }

} // namespace extractor
