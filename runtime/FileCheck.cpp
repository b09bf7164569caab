/* FileCheck.cpp - the checks a message file passes before any of its texts is handed out

   A TVM file of one message "Hi" (type 'S', count 0):

     0    "Tervane Message File: "       banner
     22   "P 1.0, Tran 1.0\n\x1a\0..."    description, 79 bytes
     101  1A | 01 00 00 00 | lang | 01 00 00 00 (S) | 00 00 00 00
     118  04 00 00 00                     slot 0: text at 118 + 4
     122  "Hi\0"                          texts

   DVSysMsg keeps the same table from byte 114 behind a fixed header and
   records no slot count: the first slot's text comes right after the
   table, so slot 0's offset tells its length. ZUVAve writes every text in
   number order and one slot more, the end of the texts. */
#include "FileCheck.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace msgfile {
namespace {

constexpr std::string_view TvmBanner = "Tervane Message File: ";
constexpr std::string_view ZuvAveBanner = "DOS Client Message File: ";
constexpr std::string_view DvSysMsgMark{"\x1a\x01\x23\xfa\x02\x01\x00", 7};
constexpr size_t DvSysMsgMarkAt = 107;
constexpr size_t DescriptionEnd = 101;
constexpr size_t ProductHeaderSize = 118;
constexpr size_t DvSysMsgSlotBase = 114;
constexpr int LanguageCount = 28;

std::string num(uint64_t n) { return std::to_string(n); }

bool startsWith(const unsigned char *data, size_t size, size_t at, std::string_view bytes)
{
    return size >= at + bytes.size() && std::memcmp(data + at, bytes.data(), bytes.size()) == 0;
}

/* Reasons name the check first, then the place. */
class Checker {
public:
    Checker(const unsigned char *data, size_t size, int first, Layout &layout, std::string &reason)
        : m_data(data), m_size(size), m_first(first), m_layout(layout), m_reason(reason)
    {
    }

    bool run()
    {
        if (!findFormat())
            return false;
        if (m_layout.format != Format::DvSysMsg && !readProductHeader())
            return false;
        if (m_layout.format == Format::DvSysMsg && !readDvSysMsgTable())
            return false;
        if (!tableFits())
            return false;
        return m_layout.format == Format::ZuvAve ? checkSequentialTexts() : checkSharedTexts();
    }

private:
    bool fail(const std::string &reason)
    {
        m_reason = reason;
        return false;
    }

    /* "slot 3 (message 3, byte 130)" */
    std::string slotName(uint64_t k) const
    {
        const uint64_t at = m_layout.slotBase + 4 * k;
        if (m_layout.format == Format::ZuvAve && k == m_layout.slots)
            return "the end slot (byte " + num(at) + ")";
        return "slot " + num(k) + " (message " + num(k + static_cast<uint64_t>(m_first)) + ", byte " +
               num(at) + ")";
    }

    std::string fileEnd() const { return "the end of the file at byte " + num(m_size); }

    bool findFormat()
    {
        if (startsWith(m_data, m_size, 0, TvmBanner)) {
            m_layout.format = Format::Tvm;
        } else if (startsWith(m_data, m_size, 0, ZuvAveBanner)) {
            m_layout.format = Format::ZuvAve;
        } else if (startsWith(m_data, m_size, DvSysMsgMarkAt, DvSysMsgMark)) {
            m_layout.format = Format::DvSysMsg;
        } else {
            return fail("format: no TVM or ZUVAve banner at byte 0 and no DVSysMsg mark at byte 107 "
                        "(a file of " + num(m_size) + " bytes)");
        }
        return true;
    }

    uint32_t word(size_t at) const { return le32(m_data + at); }

    bool expectWord(size_t at, uint32_t value)
    {
        if (word(at) == value)
            return true;
        return fail("header: byte " + num(at) + " holds " + num(word(at)) + ", not " + num(value));
    }

    /* TVM and ZUVAve: banner, description, 0x1A, 1, language, then the
       slot count (TVM: and 0; ZUVAve: after the product version). */
    bool readProductHeader()
    {
        const bool tvm = m_layout.format == Format::Tvm;
        if (m_size < ProductHeaderSize)
            return fail(std::string("header: the file ends at byte ") + num(m_size) + ", inside the " +
                        num(ProductHeaderSize) + "-byte " + (tvm ? "TVM" : "ZUVAve") + " header");
        const size_t from = tvm ? TvmBanner.size() : ZuvAveBanner.size();
        const auto *field = m_data + from;
        const auto *end = static_cast<const unsigned char *>(std::memchr(field, 0, DescriptionEnd - from));
        if (!end)
            return fail("header: the description (bytes " + num(from) + " to " + num(DescriptionEnd - 1) +
                        ") has no terminating zero");
        std::string_view description(reinterpret_cast<const char *>(field), static_cast<size_t>(end - field));
        if (description.size() >= 2 && description.substr(description.size() - 2) == "\n\x1a")
            description.remove_suffix(2);
        m_layout.description.assign(description);
        if (m_data[DescriptionEnd] != 0x1A)
            return fail("header: byte " + num(DescriptionEnd) + " holds " + num(m_data[DescriptionEnd]) +
                        ", not 26 (0x1A)");
        if (!expectWord(102, 1))
            return false;
        const uint32_t language = word(106);
        if (language >= LanguageCount)
            return fail("header: language " + num(language) + " at byte 106 is not in the language "
                        "table (0 to 27)");
        m_layout.language = static_cast<int>(language);
        if (tvm && !expectWord(114, 0))
            return false;
        m_layout.slots = word(tvm ? 110 : 114);
        m_layout.slotBase = ProductHeaderSize;
        return true;
    }

    /* DVSysMsg: slot 0's text follows the table, so slot 0 gives its size. */
    bool readDvSysMsgTable()
    {
        m_layout.slotBase = DvSysMsgSlotBase;
        if (m_size < DvSysMsgSlotBase + 4)
            return fail("slot count: the file ends at byte " + num(m_size) + ", before slot 0 (byte " +
                        num(DvSysMsgSlotBase) + ")");
        const uint32_t first = word(DvSysMsgSlotBase);
        if (first == 0 || first % 4 != 0)
            return fail("slot count: slot 0 (byte " + num(DvSysMsgSlotBase) + ") points to byte " +
                        num(DvSysMsgSlotBase + uint64_t(first)) +
                        ", which cannot end a table of 4-byte slots");
        m_layout.slots = first / 4;
        return true;
    }

    bool tableFits()
    {
        const uint64_t slots = m_layout.slots;
        const uint64_t end = m_layout.slotBase + 4 * (slots + (m_layout.format == Format::ZuvAve ? 1 : 0));
        const size_t countAt = m_layout.format == Format::Tvm ? 110 : 114; /* DVSysMsg: slot 0 */
        if (end > m_size)
            return fail("slot count: " + num(slots) + " slots (byte " + num(countAt) + ") need bytes " +
                        num(m_layout.slotBase) + " to " + num(end - 1) + ", beyond " + fileEnd());
        if (slots > static_cast<uint64_t>(std::numeric_limits<int>::max()) - 1)
            return fail("slot count: " + num(slots) + " slots (byte " + num(countAt) +
                        ") are more message numbers than an int holds");
        m_textStart = static_cast<size_t>(end);
        return true;
    }

    /* A text offset that lies in the file after the table. */
    bool textInFile(uint64_t k, uint64_t at)
    {
        if (at < m_textStart)
            return fail("text offset: " + slotName(k) + " points to byte " + num(at) +
                        ", inside the header or the slot table (the texts start at byte " + num(m_textStart) + ")");
        if (at >= m_size)
            return fail("text offset: " + slotName(k) + " points to byte " + num(at) + ", beyond " + fileEnd());
        return true;
    }

    /* The block of a text at at whose terminator is at end (end > at):
       W >= 1 and W positions from 1 to W before the terminator. */
    bool checkBlock(uint64_t k, size_t at, size_t end)
    {
        if (end - at < sizeof ReorderMark || std::memcmp(m_data + at, ReorderMark, sizeof ReorderMark) != 0)
            return true;
        const size_t wAt = at + sizeof ReorderMark;
        if (wAt == end)
            return fail("reorder block: the text of " + slotName(k) + " at byte " + num(at) +
                        " counts 0 words (byte " + num(wAt) + ")");
        const unsigned words = m_data[wAt];
        if (end - wAt - 1 < words)
            return fail("reorder block: the text of " + slotName(k) + " at byte " + num(at) + " ends at byte " +
                        num(end) + ", inside its block of " + num(words) + " words");
        for (size_t i = wAt + 1; i <= wAt + words; ++i)
            if (m_data[i] > words)
                return fail("reorder block: the text of " + slotName(k) + " at byte " + num(at) +
                            " names position " + num(m_data[i]) + " at byte " + num(i) + ", beyond its " +
                            num(words) + " words");
        return true;
    }

    /* TVM and DVSysMsg: slots may share a text. Every text ends before
       the file's last zero byte, so one look at the end of the file tells
       that each is terminated; a text's own end is needed only for a
       reorder block, and each block is read once. */
    bool checkSharedTexts()
    {
        const unsigned char *lastZero = nullptr;
        if (m_size > m_textStart)
            lastZero = static_cast<const unsigned char *>(memrchr(m_data + m_textStart, 0, m_size - m_textStart));
        const size_t zeroAt = lastZero ? static_cast<size_t>(lastZero - m_data) : 0;
        BlocksRead blocks;
        for (uint64_t k = 0; k < m_layout.slots; ++k) {
            const uint64_t at = textOffset(m_data, m_layout, k);
            if (!textInFile(k, at))
                return false;
            if (!lastZero || at > zeroAt)
                return fail("text terminator: the text of " + slotName(k) + " at byte " + num(at) +
                            " has no terminating zero before " + fileEnd());
            const size_t text = static_cast<size_t>(at);
            if (zeroAt - text >= sizeof ReorderMark &&
                std::memcmp(m_data + text, ReorderMark, sizeof ReorderMark) == 0 && blocks.firstTime(text)) {
                /* The block's bytes are nonzero up to its end, so its end is
                   found within W + 5 bytes, before lastZero. */
                const size_t limit = std::min(zeroAt, text + sizeof ReorderMark + 1 + 255);
                const auto *z = static_cast<const unsigned char *>(std::memchr(m_data + text, 0, limit - text));
                if (!checkBlock(k, text, z ? static_cast<size_t>(z - m_data) : limit))
                    return false;
            }
        }
        return true;
    }

    /* ZUVAve: text k runs from slot k to slot k + 1, its zero the last byte;
       the end slot is the end of the file. */
    bool checkSequentialTexts()
    {
        uint64_t at = textOffset(m_data, m_layout, 0);
        for (uint64_t k = 0; k < m_layout.slots; ++k) {
            if (!textInFile(k, at))
                return false;
            const uint64_t next = textOffset(m_data, m_layout, k + 1);
            if (next <= at)
                return fail("text order: " + slotName(k + 1) + " points to byte " + num(next) +
                            ", not after the text of " + slotName(k) + " at byte " + num(at));
            if (next > m_size)
                return fail("text offset: " + slotName(k + 1) + " points to byte " + num(next) + ", beyond " +
                            fileEnd());
            const size_t text = static_cast<size_t>(at);
            const size_t length = static_cast<size_t>(next - at);
            const auto *z = static_cast<const unsigned char *>(std::memchr(m_data + text, 0, length));
            if (!z)
                return fail("text terminator: the text of " + slotName(k) + " at byte " + num(at) +
                            " has no terminating zero before the next text at byte " + num(next));
            const size_t end = static_cast<size_t>(z - m_data);
            if (end != next - 1)
                return fail("text terminator: the text of " + slotName(k) + " at byte " + num(at) +
                            " ends at byte " + num(end) + ", before the next text at byte " + num(next));
            if (!checkBlock(k, text, end))
                return false;
            at = next;
        }
        if (at < m_textStart || at != m_size)
            return fail("end slot: " + slotName(m_layout.slots) + " points to byte " + num(at) + ", not to " +
                        fileEnd());
        return true;
    }

    /* Which block texts were read: the texts of a file written in order
       come at rising offsets, so those are a sorted list; a text found
       again at a lower offset is looked up there (or among the rest). */
    class BlocksRead {
    public:
        bool firstTime(size_t at)
        {
            if (m_rising.empty() || at > m_rising.back()) {
                m_rising.push_back(at);
                return true;
            }
            if (std::binary_search(m_rising.begin(), m_rising.end(), at))
                return false;
            return m_others.insert(at).second;
        }

    private:
        std::vector<size_t> m_rising;
        std::unordered_set<size_t> m_others;
    };

    const unsigned char *m_data;
    size_t m_size;
    int m_first;
    Layout &m_layout;
    std::string &m_reason;
    size_t m_textStart = 0;
};

} // namespace

uint64_t textOffset(const unsigned char *data, const Layout &layout, uint64_t k)
{
    return layout.slotBase + uint64_t(le32(data + layout.slotBase + 4 * k));
}

bool checkFile(const unsigned char *data, size_t size, int first, Layout &layout, std::string &reason)
{
    layout = Layout{};
    if (!data)
        size = 0;
    return Checker(data, size, first, layout, reason).run();
}

} // namespace msgfile
