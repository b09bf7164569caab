/* PageText.h - texts in a language's OEM code page turned into UTF-8, through glibc's iconv */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <iconv.h>

namespace msgfile {

/* The converter of one code page. Not safe for two threads at once: a
   file converts under its own lock. */
class PageText {
public:
    explicit PageText(int codePage) : m_page(codePage) {}
    ~PageText();
    PageText(const PageText &) = delete;
    PageText &operator=(const PageText &) = delete;

    /* Appends the UTF-8 form of bytes (no zero byte among them) to out.
       false when a byte sequence has no character in the page (or the
       page cannot be had from iconv): out is then left as it was, and
       failure says which byte, at its offset in bytes plus base. */
    bool toUtf8(std::string_view bytes, std::string &out, uint64_t base, std::string &failure);

    /* The same, written straight to out, which has room for MaxGrowth
       times as many bytes, when the page is read through a table (every
       page but 932, 936, 949 and 950): the length written, or -1 with
       failure, or -2 (failure untouched) for a page that goes through
       iconv. */
    static constexpr size_t MaxGrowth = 3;
    ptrdiff_t toUtf8Into(std::string_view bytes, char *out, uint64_t base, std::string &failure);

private:
    /* A single-byte page is read through a table of its 256 bytes, asked
       of iconv once; a multibyte page through iconv text by text. */
    struct Utf8Char {
        unsigned char length = 0; /* 0: no character */
        char bytes[3] = {};
    };
    bool open(std::string &failure);
    ptrdiff_t fromTable(std::string_view bytes, char *out, uint64_t base, std::string &failure) const;
    bool fromIconv(std::string_view bytes, std::string &out, uint64_t base, std::string &failure);

    int m_page;
    bool m_opened = false;
    bool m_singleByte = false;
    iconv_t m_iconv = reinterpret_cast<iconv_t>(-1);
    std::array<Utf8Char, 256> m_table{};
};

/* The 128 characters of code page 720 from byte 0x80 (0: no character),
   which glibc's iconv does not carry; bytes below 0x80 are ASCII. */
extern const std::array<char16_t, 128> Cp720High;

} // namespace msgfile
