/* LiveNumbers.cpp - intervals of held numbers: insert, erase, lowest free */
#include "LiveNumbers.h"

#include <climits>
#include <iterator>

namespace pellora {

// Only the interval that starts at 1 matters: intervals are maximal, so the number after its last
// is never held. For example, {[1,3],[5,9]} gives 4, and {[2,5]} gives 1.
bool LiveNumbers::lowestFree(int &number) const
{
    if (m_intervals.empty() || m_intervals.begin()->first != 1) {
        number = 1;
        return true;
    }
    const int last = m_intervals.begin()->second;
    if (last == INT_MAX)
        return false;
    number = last + 1;
    return true;
}

void LiveNumbers::insert(int number)
{
    // Only the interval just before the first one starting above number can contain number or end
    // right below it.
    auto next = m_intervals.upper_bound(number);
    if (next != m_intervals.begin()) {
        auto prev = std::prev(next);
        if (prev->second >= number)
            return; /* already held */
        // When number follows prev directly, prev grows, and it merges with next when next starts
        // right after. For example, [1,3] and [5,7] with 4 become [1,7].
        if (number != INT_MIN && prev->second == number - 1) {
            prev->second = number;
            if (next != m_intervals.end() && next->first == number + 1) {
                prev->second = next->second;
                m_intervals.erase(next);
            }
            return;
        }
    }
    // Map keys cannot change, so growing next downward means a new entry replaces it.
    if (next != m_intervals.end() && number != INT_MAX && next->first == number + 1) {
        m_intervals.emplace(number, next->second);
        m_intervals.erase(next);
        return;
    }
    m_intervals.emplace(number, number);
}

// Erasing splits the holding interval. Erasing 5 from [3,8] leaves [3,4] and [6,8], erasing an end
// shrinks it, and erasing a lone number drops the entry.
void LiveNumbers::erase(int number)
{
    auto next = m_intervals.upper_bound(number);
    if (next == m_intervals.begin())
        return;
    auto held = std::prev(next);
    const int first = held->first;
    const int last = held->second;
    if (last < number)
        return;
    /* Emplace the upper part first: if that throws, the set is unchanged. */
    if (number < last)
        m_intervals.emplace(number + 1, last);
    if (number > first)
        held->second = number - 1;
    else
        m_intervals.erase(held);
}

} // namespace pellora
