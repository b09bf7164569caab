/* LiveNumbers.h - the numbers live records hold in one run, kept as intervals for the lowest free one */
#pragma once

#include <map>

namespace pellora {

/* A set of ints stored as maximal intervals [first, last], so that
   the lowest number not in the set is found at once however many numbers
   are held. Insert and erase cost O(log n) and may throw std::bad_alloc. */
class LiveNumbers {
public:
    void clear() { m_intervals.clear(); }

    /* The lowest number >= 1 not in the set; false when the set already
       reaches the top of the int range. */
    bool lowestFree(int &number) const;

    void insert(int number);
    void erase(int number);

private:
    std::map<int, int> m_intervals; /* first -> last */
};

} // namespace pellora
