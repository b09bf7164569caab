/* StoredForm.cpp - a message text in the form the library's records keep it */
#include "StoredForm.h"

#include "Pellora.h"

#include <cstring>
#include <vector>

namespace extractor {

bool storedForm(const char *text, std::string &out)
{
    /* InsertBrackets and RemoveCtrlChars edit in place and InsertBrackets
       takes no size: the buffers are sized for the worst case. A "%d" of
       two bytes becomes a placeholder of at most 23, and a control byte
       an escape of four. Kept from call to call: the table calls this for
       every message. */
    static std::vector<char> work, specs, warn, escaped;
    const size_t len = std::strlen(text);
    work.assign(12 * len + 64, '\0');
    specs.assign(2 * len + 64, '\0');
    warn.assign(8 * len + 256, '\0');
    std::memcpy(work.data(), text, len);
    short count = 0;
    int growth = 0;
    InsertBrackets(work.data(), specs.data(), &count, &growth, warn.data());

    const size_t bracketed = strnlen(work.data(), work.size());
    escaped.assign(4 * bracketed + 2, '\0');
    std::memcpy(escaped.data(), work.data(), bracketed);
    RemoveCtrlChars(escaped.data(), static_cast<int>(escaped.size()));
    out.assign(escaped.data(), strnlen(escaped.data(), escaped.size()));
    return out.size() <= MaxStoredLength;
}

} // namespace extractor
