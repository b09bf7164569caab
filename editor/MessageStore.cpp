/* MessageStore.cpp - messages made in blocks, texts packed in chunks, source file names kept once */
#include "MessageStore.h"

#include <cstring>

namespace edrane {

XlfMessage *MessageStore::newMessage()
{
    if (m_usedInBlock == MessagesPerBlock) {
        m_blocks.push_back(std::make_unique<XlfMessage[]>(MessagesPerBlock));
        m_usedInBlock = 0;
    }
    return &m_blocks.back()[m_usedInBlock++];
}

char *MessageStore::allocate(size_t bytes)
{
    if (bytes > m_left) {
        const size_t size = bytes > ChunkSize ? bytes : ChunkSize;
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_free = m_chunks.back().get();
        m_left = size;
    }
    char *at = m_free;
    m_free += bytes;
    m_left -= bytes;
    return at;
}

void MessageStore::setTexts(XlfMessage &message, std::string_view source, std::string_view target,
                            std::string_view note, std::string_view paramsNotes)
{
    const std::string_view texts[4] = {source, target, note, paramsNotes};
    size_t total = 0;
    for (std::string_view text : texts)
        total += text.size() + 1;
    char *at = allocate(total);
    message.m_texts = at;
    size_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            message.m_at[i - 1] = static_cast<uint16_t>(offset);
        std::memcpy(at + offset, texts[i].data(), texts[i].size());
        offset += texts[i].size();
        at[offset++] = '\0';
    }
    message.m_end = static_cast<uint16_t>(offset);
}

void MessageStore::setText(XlfMessage &message, XlfText which, std::string_view text)
{
    std::string_view texts[4] = {message.text(XlfText::Source), message.text(XlfText::Target),
                                 message.text(XlfText::Note), message.text(XlfText::ParamsNotes)};
    texts[static_cast<int>(which)] = text;
    setTexts(message, texts[0], texts[1], texts[2], texts[3]);
}

void MessageStore::setSrcFile(XlfMessage &message, std::string_view name)
{
    if (name.empty()) {
        message.m_srcFile = "";
        return;
    }
    if (name == m_lastName) {
        message.m_srcFile = m_lastNameAt;
        return;
    }
    auto found = m_names.find(name);
    if (found == m_names.end()) {
        char *kept = allocate(name.size() + 1);
        std::memcpy(kept, name.data(), name.size());
        kept[name.size()] = '\0';
        found = m_names.emplace(std::string_view(kept, name.size()), kept).first;
    }
    m_lastName = found->first;
    m_lastNameAt = found->second;
    message.m_srcFile = found->second;
}

void MessageStore::clear()
{
    m_blocks.clear();
    m_usedInBlock = MessagesPerBlock;
    m_chunks.clear();
    m_free = nullptr;
    m_left = 0;
    m_names.clear();
    m_lastName = {};
    m_lastNameAt = "";
}

} // namespace edrane
