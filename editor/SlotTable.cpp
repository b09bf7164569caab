/* SlotTable.cpp - message slots in pages made on demand */
#include "SlotTable.h"

#include <algorithm>

namespace edrane {

void SlotTable::reset(int64_t count)
{
    m_pages.clear();
    m_size = 0;
    if (count <= 0)
        return;
    // Pages are rounded up and all start empty: a count of 4097 gives (4097 + 4095) >> 12 = 2 page
    // pointers, both null.
    m_pages.resize(static_cast<size_t>((count + PageMask) >> PageBits));
    m_size = count;
}

void SlotTable::set(int64_t slot, XlfMessage *message)
{
    // The caller keeps slot within 0 to size() - 1. The page is made on its first message.
    auto &page = m_pages[static_cast<size_t>(slot >> PageBits)];
    if (!page)
        page = std::make_unique<XlfMessage *[]>(static_cast<size_t>(PageSlots));
    page[static_cast<size_t>(slot & PageMask)] = message;
}

int64_t SlotTable::next(int64_t from) const
{
    if (from < 0)
        from = 0;
    while (from < m_size) {
        const auto &page = m_pages[static_cast<size_t>(from >> PageBits)];
        // The end of the page holding from, capped at the table's end: from 5000 gives (5000 |
        // 4095) + 1 = 8192.
        const int64_t pageEnd = std::min(m_size, (from | PageMask) + 1);
        if (page)
            for (; from < pageEnd; ++from)
                if (page[static_cast<size_t>(from & PageMask)])
                    return from;
        // A page never made is skipped whole, without visiting its slots.
        from = pageEnd;
    }
    return m_size;
}

} // namespace edrane
