/* NumberIndex.cpp - runs, numbers and live numbers of the record list, kept in step with every add */
#include "NumberIndex.h"

#include "Record.h"

#include <iterator>

namespace pellora {

NumberIndex::Run *NumberIndex::findRun(char type)
{
    for (Run &run : m_runs)
        if (run.type == type)
            return &run;
    return nullptr;
}

const NumberIndex::Run *NumberIndex::findRun(char type) const
{
    return const_cast<NumberIndex *>(this)->findRun(type);
}

Record *NumberIndex::before(const Run &run) const
{
    const size_t i = static_cast<size_t>(&run - m_runs.data());
    return i == 0 ? nullptr : m_runs[i - 1].last;
}

bool NumberIndex::rebuild(Record *head)
{
    m_runs.clear();
    for (Record *rec = head; rec; rec = rec->next) {
        if (!add(rec)) {
            m_runs.clear();
            return false;
        }
    }
    return true;
}

bool NumberIndex::add(Record *rec)
{
    if (m_runs.empty() || m_runs.back().type != rec->dataType) {
        if (findRun(rec->dataType))
            return false; /* a second run of one type */
        m_runs.push_back(Run{rec->dataType, rec, rec, {}, {}});
    }
    Run &run = m_runs.back();
    const bool deleted = rec->deleted();
    if (!run.numbers.empty()) {
        auto lastHeld = std::prev(run.numbers.end());
        if (rec->msgNum < lastHeld->first)
            return false; /* numbers fall */
        if (rec->msgNum == lastHeld->first) {
            if (!deleted)
                return false; /* a live record behind another holder of its number */
            lastHeld->second.last = rec;
            run.last = rec;
            return true;
        }
    }
    /* Numbers ascend: every new one goes at the end. */
    run.numbers.emplace_hint(run.numbers.end(), rec->msgNum, Holders{rec, rec, !deleted});
    if (!deleted)
        run.live.insert(rec->msgNum);
    run.last = rec;
    return true;
}

bool NumberIndex::place(char type, int number, Record *tail, Placement &p) const
{
    p = Placement{};
    const Run *run = findRun(type);
    if (!run) {
        p.after = tail;
        p.number = number != 0 ? number : 1;
        return true;
    }
    const bool assign = number == 0;
    if (assign && !run->numbers.empty() && run->numbers.begin()->first < 1)
        return false;
    if (assign && !run->live.lowestFree(number)) {
        p.kind = Placement::NoNumber;
        return true;
    }
    p.number = number;
    auto at = run->numbers.lower_bound(number);
    p.after = at == run->numbers.begin() ? before(*run) : std::prev(at)->second.last;
    if (at == run->numbers.end() || at->first != number)
        return true;
    /* An assigned number is held by deleted records only; the new record
       goes in front of them. An explicit one replaces the first of them. */
    if (at->second.live)
        p.kind = Placement::Duplicate;
    else if (!assign) {
        p.kind = Placement::Replace;
        p.replaced = at->second.first;
    }
    return true;
}

void NumberIndex::linked(Record *node, const Placement &placement)
{
    Run *run = findRun(node->dataType);
    if (!run) {
        m_runs.push_back(Run{node->dataType, node, node, {}, {}});
        run = &m_runs.back();
    } else if (placement.kind == Placement::Replace) {
        if (run->first == placement.replaced)
            run->first = node;
        if (run->last == placement.replaced)
            run->last = node;
    } else {
        if (placement.after == before(*run))
            run->first = node;
        if (placement.after == run->last)
            run->last = node;
    }

    const bool live = !node->deleted();
    auto [at, added] = run->numbers.try_emplace(node->msgNum, Holders{node, node, live});
    if (!added) {
        /* The other holders are deleted: the node went in front of them, or
           took the place of the first. */
        if (at->second.last == placement.replaced)
            at->second.last = node;
        at->second.first = node;
        at->second.live = live;
    }
    if (live)
        run->live.insert(node->msgNum);
}

bool NumberIndex::deletedChanged(Record *rec, bool deleted)
{
    Run *run = findRun(rec->dataType);
    if (!run)
        return false;
    auto at = run->numbers.find(rec->msgNum);
    if (at == run->numbers.end() || at->second.first != rec)
        return false;
    if (deleted) {
        if (!at->second.live)
            return false;
        run->live.erase(rec->msgNum);
        at->second.live = false;
    } else {
        if (at->second.live)
            return false;
        run->live.insert(rec->msgNum);
        at->second.live = true;
    }
    return true;
}

} // namespace pellora
