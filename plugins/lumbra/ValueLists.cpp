/* ValueLists.cpp - value lists read from their files and stepped through by role */
#include "ValueLists.h"

#include "InputFiles.h"

#include <memory>

namespace lumbra {

namespace {

// Closing through the unique_ptr means every return in loadValueList closes whichever file was
// opened.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void splitLines(ValueList &list)
{
    // Values are kept as offset and length pairs into bytes, so bytes must stay unchanged
    // afterwards; "a\r\n\nb" gives {0,1} and {4,1}, with the empty line passed over.
    const std::string &bytes = list.bytes;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        // The end > from test keeps a line that is only "\r" from stepping back past its start;
        // once stripped, it is empty and skipped.
        if (end > from && bytes[end - 1] == '\r')
            --end;
        if (end > from)
            list.values.push_back({from, end - from});
        from = next;
    }
}

/* Moves the list at index on by one; coming round to its first value, the
   list after it moves on too. A block list moves only by its own
   references, so a carry stops at it. */
void carry(Generation &generation, int index)
{
    while (index >= 0) {
        ValueList &list = generation.lists[static_cast<size_t>(index)];
        // An empty list stops the carry as well, so position is never stepped against a size of
        // zero.
        if (list.role == ListRole::Block || list.values.empty())
            return;
        // Without a wrap the carry stops here; a list of 3 values at position 2 goes back to 0 and
        // passes the carry on to list.next, with -1 ending the chain.
        if (++list.position < list.size())
            return;
        list.position = 0;
        index = list.next;
    }
}

} // namespace

int findList(const Generation &generation, std::string_view name)
{
    // This is a linear search with case ignored, so when two lists differ only in case the earlier
    // one is always found.
    for (size_t i = 0; i < generation.lists.size(); ++i)
        if (sameName(generation.lists[i].name, name))
            return static_cast<int>(i);
    return -1;
}

bool loadValueList(ValueList &list, const std::string &templateDirectory)
{
    // The name is tried as written first; the template directory is then joined to the name as it
    // stands, with no separator added.
    FilePtr file(plugins::openInputFile(list.name.c_str()));
    if (!file && !templateDirectory.empty())
        file.reset(plugins::openInputFile((templateDirectory + list.name).c_str()));
    if (!file)
        return false;
    // Both are cleared before reading so a reload replaces the values rather than adding to them;
    // after a failed read they may hold only part of the file.
    list.bytes.clear();
    list.values.clear();
    if (!plugins::readAll(file.get(), list.bytes))
        return false;
    splitLines(list);
    return true;
}

std::string_view nextValue(Generation &generation, ValueList &list)
{
    switch (list.role) {
    case ListRole::Random:
        // The draw uses modulo size, so it relies on the list holding at least one value; newEntry
        // makes later references of the same entry reuse current.
        if (list.newEntry) {
            list.newEntry = false;
            list.current = static_cast<size_t>(generation.nextRandom()) % list.size();
        }
        return list.value(list.current);
    case ListRole::CycleHead:
        if (list.newEntry) {
            list.newEntry = false;
            // The carry waits for the first reference after a wrap: with a of 2, entry 2 sets
            // position 0 and wrapped, then entry 3 moves b on before taking a1, giving (a1,b2).
            if (list.position == 0 && list.wrapped)
                carry(generation, list.next);
            list.current = list.position;
            if (++list.position == list.size()) {
                list.position = 0;
                list.wrapped = true;
            }
        }
        return list.value(list.current);
    case ListRole::CycleMember:
        // A cycle member never moves itself, and its position changes only through carry.
        return list.value(list.position);
    case ListRole::Block: {
        const std::string_view value = list.value(list.position);
        // A block list counts every reference, not every entry; with block size 3 and values x and
        // y it gives x x x y y y x.
        if (++list.blockCount >= list.blockSize) {
            list.blockCount = 0;
            if (++list.position == list.size())
                list.position = 0;
        }
        return value;
    }
    }
    // This is reached only for a role outside the four cases, and it answers an empty view.
    return {};
}

} // namespace lumbra
