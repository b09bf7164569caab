/* MsgFileObject.h - an open message file: its checked bytes, and the texts made from them once */
#pragma once

#include "MsgFile.h"

#include "FileBytes.h"
#include "FileCheck.h"
#include "PageText.h"
#include "Reorder.h"
#include "TextStore.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct MsgFile {
    msgfile::FileBytes bytes;
    msgfile::Layout layout;
    int first = 0;     /* message number of slot 0 */
    int language = -1; /* the texts' language ID, -1 unknown */
    msgfile::WordSizes sizes{};

    /* The slot of a message number, or -1. */
    long long slotOf(int number) const;
    /* A slot's bytes as stored, without the terminator. A text shared by
       many slots is measured once. */
    std::string_view stored(uint32_t slot) const;
    uint64_t offsetOf(uint32_t slot) const { return msgfile::textOffset(bytes.data(), layout, slot); }
    bool isHole(uint32_t slot) const;

    /* The text made from a slot: a mark byte, then the text. 'T': the
       printf format in UTF-8; 'H': a hole; 'R': the reason it is missing.
       Made once per distinct text, then handed out again; safe from any
       number of threads. Throws std::bad_alloc. */
    const char *made(uint32_t slot);

    MsgFile() = default;
    MsgFile(const MsgFile &) = delete;
    MsgFile &operator=(const MsgFile &) = delete;

private:
    bool indexed() const;
    void buildIndex() const;
    const char *make(uint32_t slot);
    const char *keep(char mark, std::string_view text);

    /* Slots that share a text share its length and what is made from it:
       m_textOf maps each slot to its text's index (ZUVAve, whose slots
       never share, has none: there the index is the slot), m_length holds
       the lengths and m_made what was made, by index. Built at the first
       look at a text, not when the file is opened. */
    mutable std::mutex m_indexing;
    mutable std::atomic<bool> m_indexed{false};
    mutable std::vector<uint32_t> m_textOf;
    mutable std::vector<size_t> m_length;
    mutable std::unique_ptr<std::atomic<const char *>[]> m_made;

    /* Held while a text is made. */
    std::mutex m_making;
    std::unique_ptr<msgfile::PageText> m_page;
    msgfile::TextStore m_store;
    std::string m_utf8, m_format, m_failure;
};

namespace msgfile {

/* Opens a message file from path (mapped) or from memory (a heap copy of
   exactly size bytes). Null with the reason when it cannot be read, is
   refused, or an argument is out of range; missing tells that path names
   no file. Throws std::bad_alloc. */
MsgFile *openPath(const char *path, int stringType, int language, const MsgFileWordSizes *sizes,
                  std::string &reason, bool &missing);
MsgFile *openMemory(const void *data, size_t size, int stringType, int language, const MsgFileWordSizes *sizes,
                    std::string &reason);

/* Whether a text is one the exporter writes for a missing message:
   "<<< BAD MESSAGE >>>" or "<<< BAD MESSAGE n >>>". */
bool isBadMessageText(std::string_view text);

} // namespace msgfile
