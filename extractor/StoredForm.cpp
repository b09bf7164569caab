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
    auto room = [](std::vector<char> &buf, size_t size) {
        if (buf.size() < size)
            buf.resize(size);
        buf[0] = '\0';
    };
    const size_t len = std::strlen(text);
    room(work, 12 * len + 64);
    room(specs, 2 * len + 64);
    room(warn, 8 * len + 256);
    std::memcpy(work.data(), text, len + 1);
    short count = 0;
    int growth = 0;
    InsertBrackets(work.data(), specs.data(), &count, &growth, warn.data());

    const size_t bracketed = strnlen(work.data(), work.size());
    const size_t size = 4 * bracketed + 2;
    room(escaped, size);
    std::memcpy(escaped.data(), work.data(), bracketed);
    escaped[bracketed] = '\0';
    RemoveCtrlChars(escaped.data(), static_cast<int>(size));
    out.assign(escaped.data(), strnlen(escaped.data(), size));
    return out.size() <= MaxStoredLength;
}

} // namespace extractor
