/* SecretText.cpp - a secret's buffers overwritten before they are given up */
#include "SecretText.h"

#include <string.h>

namespace platform {

void SecretText::append(std::string_view text)
{
    if (m_text.size() + text.size() > m_text.capacity()) {
        std::string grown;
        grown.reserve(2 * (m_text.size() + text.size()));
        grown.append(m_text);
        wipe();
        m_text.swap(grown);
    }
    m_text.append(text);
}

void SecretText::wipe()
{
    /* The whole buffer, not only the text: a shorter text may have
       followed a longer one. */
    if (m_text.capacity() > 0)
        explicit_bzero(m_text.data(), m_text.capacity());
    m_text.clear();
}

} // namespace platform
