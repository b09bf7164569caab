/* MsgFileObject.cpp - opening a message file, and each text made once: holes, conversion, positional form */
#include "MsgFileObject.h"

#include "Languages.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

namespace msgfile {
namespace {

// A stored text of the form "<<< BAD MESSAGE >>>" or "<<< BAD MESSAGE 12 >>>" marks a hole, not a
// message.
constexpr std::string_view BadMessage = "<<< BAD MESSAGE";
constexpr std::string_view BadMessageEnd = " >>>";

/* Made texts that need no memory of their own. */
constexpr char HoleMade[] = "H";
// Each made text starts with one kind byte, 'H' hole, 'R' reason or 'T' text, followed by a
// zero-terminated string; these two are static and are never kept in the store.
constexpr char NoLanguageMade[] = "Rlanguage: the file names no language (a DVSysMsg file is opened with one)";

// All four counts must lie in 1 to 255; the first one out of range is the one named in the reason.
bool checkSizes(const MsgFileWordSizes &s, std::string &reason)
{
    for (int words : {s.longWords, s.doubleWords, s.longDoubleWords, s.pointerWords})
        if (words < 1 || words > 255) {
            reason = "word sizes: " + std::to_string(words) + " words is not 1 to 255";
            return false;
        }
    return true;
}

/* Arguments first, then the bytes, which open checks whole. */
MsgFile *finishOpen(std::unique_ptr<MsgFile> file, int stringType, int language, const MsgFileWordSizes *sizes,
                    std::string &reason)
{
    // MSGFILE_MSGLIB numbers messages from 1, MSGFILE_CSTRING from 0; checkFile uses this only to
    // name messages in reasons.
    file->first = stringType == MSGFILE_MSGLIB ? 1 : 0;
    // On failure the unique_ptr frees the file and its bytes when this returns.
    if (!checkFile(file->bytes.data(), file->bytes.size(), file->first, file->layout, reason))
        return nullptr;
    // DVSysMsg headers carry no language, so the caller's is used; for the other formats the
    // header's ID replaces the argument.
    if (file->layout.format == Format::DvSysMsg)
        file->language = language;
    else
        file->language = file->layout.language;
    if (sizes) {
        file->sizes = {sizes->longWords, sizes->doubleWords, sizes->longDoubleWords, sizes->pointerWords};
    } else {
        switch (file->layout.format) {
        case Format::Tvm: file->sizes = TvmWordSizes; break;
        case Format::DvSysMsg: file->sizes = DvSysMsgWordSizes; break;
        case Format::ZuvAve: file->sizes = ZuvAveWordSizes; break;
        }
    }
    // From here the caller owns the file.
    return file.release();
}

// Checked before any file is opened or copied, so a bad argument costs no I/O.
bool checkArguments(int stringType, int language, const MsgFileWordSizes *sizes, std::string &reason)
{
    if (stringType != MSGFILE_CSTRING && stringType != MSGFILE_MSGLIB) {
        reason = "string type: " + std::to_string(stringType) + " is neither MSGFILE_CSTRING nor MSGFILE_MSGLIB";
        return false;
    }
    if (language != MSGFILE_NO_LANGUAGE && !languageCode(language)) {
        reason = "language: " + std::to_string(language) + " is not in the language table (0 to 27)";
        return false;
    }
    return !sizes || checkSizes(*sizes, reason);
}

} // namespace

// "<<< BAD MESSAGE 7 >>>" passes with middle " 7"; "<<< BAD MESSAGE  >>>" fails, because a space
// with no digits has size 1.
bool isBadMessageText(std::string_view text)
{
    if (text.size() < BadMessage.size() + BadMessageEnd.size() || text.substr(0, BadMessage.size()) != BadMessage ||
        text.substr(text.size() - BadMessageEnd.size()) != BadMessageEnd)
        return false;
    const std::string_view middle =
        text.substr(BadMessage.size(), text.size() - BadMessage.size() - BadMessageEnd.size());
    if (middle.empty())
        return true;
    if (middle.size() < 2 || middle[0] != ' ')
        return false;
    return std::all_of(middle.begin() + 1, middle.end(), [](char c) { return c >= '0' && c <= '9'; });
}

MsgFile *openPath(const char *path, int stringType, int language, const MsgFileWordSizes *sizes,
                  std::string &reason, bool &missing)
{
    // Cleared first, so it is true only when map reports that the file is absent.
    missing = false;
    if (!path) {
        reason = "open: no path";
        return nullptr;
    }
    if (!checkArguments(stringType, language, sizes, reason))
        return nullptr;
    auto file = std::make_unique<MsgFile>();
    if (!file->bytes.map(path, reason, missing))
        return nullptr;
    return finishOpen(std::move(file), stringType, language, sizes, reason);
}

MsgFile *openMemory(const void *data, size_t size, int stringType, int language, const MsgFileWordSizes *sizes,
                    std::string &reason)
{
    if (!checkArguments(stringType, language, sizes, reason))
        return nullptr;
    auto file = std::make_unique<MsgFile>();
    // Null data is opened as zero bytes, so checkFile fails with its format reason; copy's
    // bad_alloc is not caught here.
    file->bytes.copy(data, data ? size : 0);
    return finishOpen(std::move(file), stringType, language, sizes, reason);
}

} // namespace msgfile

using namespace msgfile;

// Computed in long long so that number - first cannot overflow for INT_MIN; any number outside the
// table answers -1.
long long MsgFile::slotOf(int number) const
{
    const long long slot = static_cast<long long>(number) - first;
    return slot >= 0 && slot < static_cast<long long>(layout.slots) ? slot : -1;
}

// ZUVAve lengths come from the next slot less the terminator, so a text at 200 whose next slot
// points to 203 has length 2. The other formats use the cached strlen when the index is built, and
// measure again when it is not.
std::string_view MsgFile::stored(uint32_t slot) const
{
    const uint64_t at = offsetOf(slot);
    const char *text = reinterpret_cast<const char *>(bytes.data() + at);
    if (layout.format == Format::ZuvAve)
        return {text, static_cast<size_t>(offsetOf(slot + 1) - at - 1)};
    if (indexed())
        return {text, m_length[m_textOf[slot]]};
    return {text, std::strlen(text)}; /* the checks found its zero in the file */
}

// An empty ZUVAve text is a hole; in every format a BAD MESSAGE marker is one too.
bool MsgFile::isHole(uint32_t slot) const
{
    const std::string_view text = stored(slot);
    return (layout.format == Format::ZuvAve && text.empty()) || isBadMessageText(text);
}

/* Whether the index is built; false when memory ran out (a later call
   tries again). */
bool MsgFile::indexed() const
{
    // Double-checked: the acquire load pairs with the release store below, so a thread that sees
    // true also sees the finished vectors.
    if (m_indexed.load(std::memory_order_acquire))
        return true;
    // The catch also covers a failure to lock; m_indexed then stays false, so the next call builds
    // again.
    try {
        std::lock_guard<std::mutex> lock(m_indexing);
        if (!m_indexed.load(std::memory_order_relaxed)) {
            buildIndex();
            m_indexed.store(true, std::memory_order_release);
        }
        return true;
    } catch (...) {
        return false;
    }
}

/* Texts found again at a lower offset than all before them are shared
   (or, in a file not written in order, read twice); they are looked up
   among the offsets that rose, and the rest in a map. */
void MsgFile::buildIndex() const
{
    size_t texts = layout.slots;
    // Cleared because a build that ran out of memory may have left entries behind.
    m_length.clear();
    if (layout.format != Format::ZuvAve) {
        m_textOf.assign(layout.slots, 0);
        std::vector<uint64_t> rising;
        std::vector<uint32_t> risingIndex;
        rising.reserve(layout.slots);
        risingIndex.reserve(layout.slots);
        m_length.reserve(layout.slots);
        std::unordered_map<uint64_t, uint32_t> others;
        uint32_t next = 0;
        for (uint32_t k = 0; k < layout.slots; ++k) {
            // Offsets 130, 140, 130, 120 give text numbers 0, 1, 0, 2 and three lengths: 130 is
            // found again among the rising offsets, and 120 goes to the map.
            const uint64_t at = offsetOf(k);
            if (rising.empty() || at > rising.back()) {
                rising.push_back(at);
                risingIndex.push_back(next);
                m_length.push_back(std::strlen(reinterpret_cast<const char *>(bytes.data() + at)));
                m_textOf[k] = next++;
                continue;
            }
            // at is at most rising.back() here, so lower_bound never answers end and *found can be
            // read.
            const auto found = std::lower_bound(rising.begin(), rising.end(), at);
            if (*found == at) {
                m_textOf[k] = risingIndex[static_cast<size_t>(found - rising.begin())];
                continue;
            }
            // A duplicate offset in the map keeps its first number, and its length is not measured
            // again.
            const auto [place, added] = others.emplace(at, next);
            if (added) {
                m_length.push_back(std::strlen(reinterpret_cast<const char *>(bytes.data() + at)));
                ++next;
            }
            m_textOf[k] = place->second;
        }
        texts = next;
    }
    m_made.reset(new std::atomic<const char *>[texts]());
}

// Throws std::bad_alloc when the index cannot be built. Made texts are published through the same
// double-check, and the one m_making lock serializes the scratch members that make uses.
const char *MsgFile::made(uint32_t slot)
{
    if (!indexed())
        throw std::bad_alloc();
    std::atomic<const char *> &made = m_made[m_textOf.empty() ? slot : m_textOf[slot]];
    if (const char *text = made.load(std::memory_order_acquire))
        return text;
    std::lock_guard<std::mutex> lock(m_making);
    if (const char *text = made.load(std::memory_order_relaxed))
        return text;
    const char *text = make(slot);
    made.store(text, std::memory_order_release);
    return text;
}

/* A copy of mark and text, kept until the file is closed. */
const char *MsgFile::keep(char mark, std::string_view text)
{
    // room reserves the mark, the text and its zero, and keep then commits exactly that much.
    char *out = m_store.room(text.size() + 2);
    out[0] = mark;
    std::memcpy(out + 1, text.data(), text.size());
    out[text.size() + 1] = '\0';
    m_store.keep(text.size() + 2);
    return out;
}

const char *MsgFile::make(uint32_t slot)
{
    if (isHole(slot))
        return HoleMade;
    // A DVSysMsg file opened without a language gets a reason here, not a conversion.
    if (language < 0)
        return NoLanguageMade;
    const std::string_view text = stored(slot);
    const uint64_t at = offsetOf(slot);
    // Strictly longer than the mark, so the W byte exists; checkFile has already shown that the W
    // positions fit before the zero.
    const bool reordered = text.size() > sizeof ReorderMark &&
                           std::memcmp(text.data(), ReorderMark, sizeof ReorderMark) == 0;
    const size_t words = reordered ? static_cast<unsigned char>(text[sizeof ReorderMark]) : 0;
    // With W = 2, skip is 7: the positions are bytes 5 and 6, and the text proper starts at byte
    // 7.
    const size_t skip = reordered ? sizeof ReorderMark + 1 + words : 0;
    // Made once per file, for the code page of its language.
    if (!m_page)
        m_page = std::make_unique<PageText>(codePageOf(language));
    const auto missing = [&] { return keep('R', "the text at byte " + std::to_string(at) + ": " + m_failure); };
    if (!reordered) { /* most texts: converted straight into the store */
        // The worst case is MaxGrowth output bytes for every input byte, plus the mark and the
        // zero; -1 is a conversion failure, and any other negative answer falls to the two-step
        // path below.
        char *out = m_store.room(2 + PageText::MaxGrowth * text.size());
        const ptrdiff_t length = m_page->toUtf8Into(text, out + 1, at, m_failure);
        if (length == -1)
            return missing();
        if (length >= 0) {
            out[0] = 'T';
            out[length + 1] = '\0';
            m_store.keep(static_cast<size_t>(length) + 2);
            return out;
        }
    }
    m_utf8.clear();
    // Passing at + skip makes a failure name the file offset of the byte that failed.
    if (!m_page->toUtf8(text.substr(skip), m_utf8, at + skip, m_failure))
        return missing();
    if (!reordered)
        return keep('T', m_utf8);
    const auto *positions = reinterpret_cast<const unsigned char *>(text.data() + sizeof ReorderMark + 1);
    if (!positionalFormat(m_utf8, positions, words, sizes, m_format, m_failure))
        return missing();
    return keep('T', m_format);
}
