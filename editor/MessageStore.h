/* MessageStore.h - where the messages of an open file and their texts live */
#pragma once

#include "XlfMessage.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace edrane {

/* Messages and their texts are packed one after the other in chunks, so
   that a message costs the size of its texts and a few numbers, and a
   million of them cost a few hundred allocations. The first chunk of a
   file is 64 KB and each next one twice the last, up to 2 MB: a small file
   takes no more than it fills. A chunk of 2 MB is asked to be kept in huge
   pages, where the system has them: a file of a million messages then
   takes a page fault for every 2 MB it fills, not for every 4 KB. Nothing
   is freed before clear(): a text that is changed takes new room (changes
   are made by hand, one message at a time). Every allocation may throw
   std::bad_alloc. */
class MessageStore {
public:
    MessageStore() = default;
    MessageStore(const MessageStore &) = delete;
    MessageStore &operator=(const MessageStore &) = delete;

    /* A new message with every field zero or empty. */
    XlfMessage *newMessage();

    /* Sets all four texts at once. Each must be within its limit. */
    void setTexts(XlfMessage &message, std::string_view source, std::string_view target,
                  std::string_view note, std::string_view paramsNotes);
    /* Sets one text, keeping the other three. */
    void setText(XlfMessage &message, XlfText which, std::string_view text);
    /* Sets the source file name, kept once for all messages that name it. */
    void setSrcFile(XlfMessage &message, std::string_view name);

    /* Frees every message and text. */
    void clear();

private:
    char *allocate(size_t bytes, size_t alignment = 1);

    static constexpr size_t FirstChunkSize = 64 * 1024;
    static constexpr size_t ChunkSize = 2 * 1024 * 1024;

    struct FreeChunk {
        void operator()(char *chunk) const;
    };
    std::vector<std::unique_ptr<char, FreeChunk>> m_chunks;
    char *m_free = nullptr;
    size_t m_left = 0;
    size_t m_nextChunk = FirstChunkSize;
    std::unordered_map<std::string_view, const char *> m_names;
    /* The name asked for last: messages of one file mostly come together. */
    std::string_view m_lastName;
    const char *m_lastNameAt = "";
};

} // namespace edrane
