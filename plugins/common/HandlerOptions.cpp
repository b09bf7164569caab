/* HandlerOptions.cpp - the option descriptors of a handler, their texts taken from its messages */
#include "HandlerOptions.h"

namespace plugins {

// m_texts is sized up front, so the data() pointers stored in the descriptors stay put. The title
// and usage pointers aim at member arrays, which is why copying is deleted.
OptionDescriptors::OptionDescriptors(int titleMessage, std::initializer_list<SwitchDescription> switches,
                                     int usageMessage)
    : m_titleMessage(titleMessage), m_usageMessage(usageMessage), m_switches(switches), m_texts(switches.size())
{
    m_descriptors.push_back({0, m_title, "", OptionTitle});
    for (size_t i = 0; i < m_switches.size(); ++i)
        m_descriptors.push_back({0, m_texts[i].data(), m_switches[i].letter, OptionSwitch});
    m_descriptors.push_back({0, m_usage, "", OptionUsage});
}

void OptionDescriptors::fill(const MessageService &messages, const char *title, const char *version,
                             OptionDescriptor **list)
{
    // Texts are fetched again on every fill. They overwrite the buffers the descriptors already
    // point at.
    messages.FormatMessageInto(m_title, m_titleMessage, nullptr, title, version, ' ');
    for (size_t i = 0; i < m_switches.size(); ++i)
        messages.RequestMessageText(m_switches[i].message, m_texts[i].data());
    messages.FormatMessageInto(m_usage, m_usageMessage, nullptr);
    size_t i = 0;
    // At most 15 pointers go into the list, keeping the last slot for the null. For example, 3
    // switches give 5 descriptors, and list[5] is null.
    for (; i < m_descriptors.size() && i + 1 < HandlerDescriptorSlots; ++i)
        list[i] = &m_descriptors[i];
    list[i] = nullptr;
}

} // namespace plugins
