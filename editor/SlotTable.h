/* SlotTable.h - the message table: one slot per message number and string type */
#pragma once

#include "XlfMessage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace edrane {

/* The slots are kept in pages that are made when a message first goes
   into them, so a table costs its messages, not its slot count: counts
   far above the messages a file holds (a hand-edited file, a hostile one)
   take a pointer for every 4,096 slots and nothing more. Finding a slot is
   two index computations. */
class SlotTable {
public:
    /* count empty slots (none when count is not above 0). Throws
       std::bad_alloc. */
    void reset(int64_t count);
    void clear() { reset(0); }

    int64_t size() const { return m_size; }
    /* The message in a slot; null when the slot is empty or outside. */
    XlfMessage *at(int64_t slot) const
    {
        if (slot < 0 || slot >= m_size)
            return nullptr;
        const auto &page = m_pages[static_cast<size_t>(slot >> PageBits)];
        return page ? page[static_cast<size_t>(slot & PageMask)] : nullptr;
    }
    /* Puts a message into a slot inside the table. Throws std::bad_alloc. */
    void set(int64_t slot, XlfMessage *message);
    /* The first slot at or after from that holds a message, or size(). */
    int64_t next(int64_t from) const;

private:
    static constexpr int PageBits = 12;
    static constexpr int64_t PageSlots = int64_t(1) << PageBits;
    static constexpr int64_t PageMask = PageSlots - 1;

    std::vector<std::unique_ptr<XlfMessage *[]>> m_pages;
    int64_t m_size = 0;
};

} // namespace edrane
