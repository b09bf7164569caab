/* SecretText.h - a text (a password) wiped from memory when it is replaced, grown or gone */
#pragma once

#include <string>
#include <string_view>

namespace platform {

/* Holds a secret. Every buffer it gave up is overwritten with zeros
   first: on assign, on growth and when it goes. It is never copied. */
class SecretText {
public:
    SecretText() = default;
    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    ~SecretText() { wipe(); }

    void assign(std::string_view text)
    {
        wipe();
        append(text);
    }
    /* Adds text at the end (growing without leaving a copy behind). */
    void append(std::string_view text);
    void wipe();

    bool empty() const { return m_text.empty(); }
    /* The secret itself, for the one call that needs it; valid until the
       next change. */
    std::string_view view() const { return m_text; }

private:
    std::string m_text;
};

} // namespace platform
