/* PublicNodes.cpp - rec_Link nodes made on demand in fresh pages, filled from records and read back into them
 *
 * A node takes some 12 KB, most of it empty text fields. Nodes are carved
 * from blocks mapped for them and are not cleared: fresh memory reads as
 * zero, and a page of a node that holds only empty field tails is never
 * written, so it costs nothing. A walk over 100,000 records commits some
 * 1.2 GB this way; the library's own programs never make a node.
 */
#include "PublicNodes.h"

#include "RecordList.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace pellora {
namespace {

constexpr size_t NodesPerBlock = 256; /* about 3 MB */
constexpr size_t BlockSize = sizeof(rec_Link) * NodesPerBlock;

struct Nodes {
    std::vector<void *> blocks;
    char *free = nullptr; /* the newest block's first node not yet made */
    size_t left = 0;      /* nodes from there to the block's end */
    size_t made = 0;
    /* Records handed out since changes were last taken in, unless the
       whole chain was. */
    std::vector<Record *> since;
    bool wholeChainSince = false;
    /* GetFirstLink handed out the chain: every record in the list has a
       node, and the nodes are linked in list order. */
    bool chained = false;
};

/* Never destroyed, like the list whose records point at the nodes. */
Nodes &nodes()
{
    static Nodes *const n = new Nodes;
    return *n;
}

/* A node whose every byte is 0, or null when memory runs out. */
rec_Link *newNode() noexcept
{
    Nodes &n = nodes();
    if (n.left == 0) {
        try {
            n.blocks.reserve(n.blocks.size() + 1);
        } catch (...) {
            return nullptr;
        }
        void *block = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return nullptr;
        n.blocks.push_back(block);
        n.free = static_cast<char *>(block);
        n.left = NodesPerBlock;
    }
    auto *node = reinterpret_cast<rec_Link *>(n.free);
    n.free += sizeof(rec_Link);
    --n.left;
    ++n.made;
    return node;
}

constexpr size_t textOffset(TextField field)
{
    switch (field) {
    case TextField::SourceFile: return offsetof(rec_Link, srcFile);
    case TextField::ParamsNotes: return offsetof(rec_Link, paramsNotes);
    case TextField::Note: return offsetof(rec_Link, note);
    case TextField::Source: return offsetof(rec_Link, source);
    case TextField::Target: return offsetof(rec_Link, target);
    }
    return 0;
}

char *bytesOf(rec_Link *node) { return reinterpret_cast<char *>(node); }

/* Writes the record into its node. A fresh node is all zero: its empty
   texts need no terminator, and the pages they lie on stay unwritten. */
void fill(const Record &rec, rec_Link *node, bool fresh) noexcept
{
    node->dataType = rec.dataType;
    node->msgNum = rec.msgNum;
    node->translate = rec.translate;
    node->lineNum = rec.lineNum;
    node->maxBytes = rec.maxBytes;
    node->numParams = rec.numParams;
    node->lengthPreceded = rec.lengthPreceded;
    node->internalOnly = rec.internalOnly;
    node->flags = rec.flags;
    for (int t = 0; t < TextFieldCount; ++t) {
        const auto field = static_cast<TextField>(t);
        const std::string_view text = rec.text(field);
        if (!fresh || !text.empty())
            std::memcpy(bytesOf(node) + textOffset(field), text.data(), text.size() + 1);
    }
}

template <class T>
T valueAt(rec_Link *node, size_t offset)
{
    T value;
    std::memcpy(&value, bytesOf(node) + offset, sizeof value);
    return value;
}

/* The node as the caller left it, read as bytes (the caller may have
   written it through a Rec_Info). A text the caller left without a
   terminator ends at the field's last byte, as a text too long for the
   field is cut when the list is normalised. */
Fields fieldsOfNode(rec_Link *node)
{
    Fields f;
    f.dataType = valueAt<char>(node, offsetof(rec_Link, dataType));
    f.msgNum = valueAt<int>(node, offsetof(rec_Link, msgNum));
    f.translate = valueAt<int>(node, offsetof(rec_Link, translate));
    f.lineNum = valueAt<int>(node, offsetof(rec_Link, lineNum));
    f.maxBytes = valueAt<int>(node, offsetof(rec_Link, maxBytes));
    f.numParams = valueAt<int>(node, offsetof(rec_Link, numParams));
    f.lengthPreceded = valueAt<int>(node, offsetof(rec_Link, lengthPreceded));
    f.internalOnly = valueAt<int>(node, offsetof(rec_Link, internalOnly));
    f.flags = valueAt<int>(node, offsetof(rec_Link, flags));
    for (int t = 0; t < TextFieldCount; ++t) {
        const auto field = static_cast<TextField>(t);
        char *text = bytesOf(node) + textOffset(field);
        const size_t capacity = capacityOf(field);
        size_t length = strnlen(text, capacity);
        if (length == capacity) {
            text[capacity - 1] = '\0';
            length = capacity - 1;
        }
        f.texts[t] = std::string_view(text, length);
    }
    return f;
}

void noteHandedOut(Record &rec) noexcept
{
    Nodes &n = nodes();
    if (n.wholeChainSince || (rec.marks & HandedOutSince))
        return;
    try {
        n.since.push_back(&rec);
        rec.marks |= HandedOutSince;
    } catch (...) {
        n.wholeChainSince = true; /* every node is looked at instead */
    }
}

bool giveNode(Record &rec) noexcept
{
    if (rec.node)
        return true;
    rec_Link *node = newNode();
    if (!node)
        return false;
    fill(rec, node, true);
    rec.node = node;
    return true;
}

} // namespace

rec_Link *handOut(Record &rec) noexcept
{
    if (!giveNode(rec))
        return nullptr;
    noteHandedOut(rec);
    return rec.node;
}

rec_Link *handOutChain() noexcept
{
    Record *head = records().head;
    for (Record *rec = head; rec; rec = rec->next)
        if (!giveNode(*rec))
            return nullptr;
    for (Record *rec = head; rec; rec = rec->next)
        rec->node->next = rec->next ? rec->next->node : nullptr;
    Nodes &n = nodes();
    n.chained = true;
    n.wholeChainSince = true;
    return head ? head->node : nullptr;
}

void takeIn(Record &rec)
{
    if (rec.node && !(rec.marks & Dropped))
        changeRecord(rec, fieldsOfNode(rec.node), true);
}

void takeInHandedOut()
{
    Nodes &n = nodes();
    if (n.wholeChainSince) {
        takeInEveryNode();
        return;
    }
    while (!n.since.empty()) {
        Record *rec = n.since.back();
        takeIn(*rec);
        rec->marks &= static_cast<uint8_t>(~HandedOutSince);
        n.since.pop_back();
    }
}

void takeInEveryNode()
{
    Nodes &n = nodes();
    if (n.made == 0)
        return;
    for (Record *rec = records().head; rec; rec = rec->next)
        takeIn(*rec);
    for (Record *rec : n.since)
        rec->marks &= static_cast<uint8_t>(~HandedOutSince);
    n.since.clear();
    n.wholeChainSince = false;
}

bool anyHandedOut() { return nodes().made > 0; }

bool prepareChainNode(Record &rec) noexcept
{
    if (!nodes().chained)
        return true;
    if (!giveNode(rec))
        return false;
    /* The caller reaches it through the chain. */
    noteHandedOut(rec);
    return true;
}

void writeNode(Record &rec) noexcept
{
    if (rec.node)
        fill(rec, rec.node, false);
}

void nodeLinked(Record &rec, Record *after) noexcept
{
    if (!nodes().chained || !rec.node)
        return;
    rec.node->next = rec.next ? rec.next->node : nullptr;
    if (after && after->node)
        after->node->next = rec.node;
}

void releaseNodes() noexcept
{
    Nodes &n = nodes();
    for (void *block : n.blocks)
        munmap(block, BlockSize);
    n.blocks.clear();
    n.blocks.shrink_to_fit();
    n.free = nullptr;
    n.left = 0;
    n.made = 0;
    std::vector<Record *>().swap(n.since);
    n.wholeChainSince = false;
    n.chained = false;
}

} // namespace pellora
