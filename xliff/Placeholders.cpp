/* Placeholders.cpp - InsertBrackets: printf conversion specifications become numbered <x> placeholders
 *
 *   Disk %s is %d%% full
 *   Disk <x id="1" ts="%s" /> is <x id="2" ts="%d" />%% full     specs "%s,%d"
 *
 *   Bad %y and %ll      unchanged; warning: Unrecognizable Parameter spec(s);  "%y" ,"%ll"
 */
#include "Normalise.h"

#include "ExportGuard.h"
#include "Pellora.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pellora {
namespace {

/* Placeholder ids in translations (<1>, <12>) have one or two digits. */
constexpr int MaxPlaceholders = 99;
/* The longest specification taken; a longer one is not a specification. */
constexpr size_t MaxSpecLength = 255;

// The '\0' that readSpec's lookup returns past the text's end never counts as a member.
bool isOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != set.npos; }

enum class SpecKind { Percent, Recognised, Unrecognised };

struct Spec {
    SpecKind kind;
    size_t end; /* one past its last character (for Unrecognised: past the
                   character that broke it, or the text's end) */
};

// Reads flags, width and precision, an optional size letter, then a conversion letter; for example
// "%-5.2ld" is Recognised with end at percent + 7, "%y" breaks at y, and "%ll" breaks at its
// second l.
Spec readSpec(std::string_view text, size_t percent)
{
    size_t i = percent + 1;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    if (at(i) == '%')
        return {SpecKind::Percent, i + 1};
    while (isOneOf(at(i), " #*+-.0123456789"))
        ++i;
    if (isOneOf(at(i), "FLNhl"))
        ++i;
    if (isOneOf(at(i), "EGSUXcdefginopsux"))
        return {i + 1 - percent > MaxSpecLength ? SpecKind::Unrecognised : SpecKind::Recognised,
                i + 1};
    // Past the text's end, end stops at text.size().
    return {SpecKind::Unrecognised, i < text.size() ? i + 1 : i};
}

void listUnrecognised(std::string &warning, std::string_view spec)
{
    warning += warning.empty() ? "Unrecognizable Parameter spec(s);  " : " ,";
    warning += '"';
    // A spec over 255 characters is listed as its first 255 and "...".
    if (spec.size() > MaxSpecLength) {
        warning += spec.substr(0, MaxSpecLength);
        warning += "...";
    } else {
        warning += spec;
    }
    warning += '"';
}

void addReason(std::string &warning, std::string_view reason)
{
    if (!warning.empty())
        warning += ";  ";
    warning += reason;
}

/* Copies text into a caller's buffer of `size` bytes, ending it with "..."
   when it does not fit. */
void copyBounded(char *to, size_t size, const std::string &text)
{
    if (!to || size == 0)
        return;
    if (text.size() < size) {
        std::memcpy(to, text.c_str(), text.size() + 1);
        return;
    }
    // For example, size 8 and a ten-byte text keep 4 bytes, then "..." and the terminator; with
    // size 4 or less, only the dots that fit are written.
    const size_t keep = size > 4 ? size - 4 : 0;
    std::memcpy(to, text.data(), keep);
    std::memcpy(to + keep, "...", size - 1 - keep);
    to[size - 1] = '\0';
}

} // namespace

Brackets insertBrackets(char *text, size_t size)
{
    Brackets result;
    if (!text || size == 0)
        return result;
    // With no terminator inside the buffer, the text is left as it is.
    const size_t length = strnlen(text, size);
    if (length == size) {
        result.warning = "Text longer than its buffer;  no placeholders made";
        return result;
    }
    const std::string_view in(text, length);
    const size_t first = in.find('%');
    if (first == in.npos)
        return result;
    std::string out(in.substr(0, first));
    int count = 0;
    for (size_t i = first; i < in.size();) {
        if (in[i] != '%') {
            const size_t next = std::min(in.find('%', i), in.size());
            out.append(in.substr(i, next - i));
            i = next;
            continue;
        }
        const Spec spec = readSpec(in, i);
        // "%%" is copied as it stands and makes no placeholder.
        if (spec.kind == SpecKind::Percent) {
            out += "%%";
            i = spec.end;
        } else if (spec.kind == SpecKind::Recognised) {
            const std::string_view ts = in.substr(i, spec.end - i);
            ++count;
            out += "<x id=\"";
            out += std::to_string(count);
            out += "\" ts=\"";
            out += ts;
            out += "\" />";
            if (!result.specs.empty())
                result.specs += ',';
            result.specs += ts;
            i = spec.end;
        } else {
            listUnrecognised(result.warning, in.substr(i, spec.end - i));
            // Only the '%' is copied, so the characters after it are scanned again; in "%5%d" the
            // first spec breaks at the second '%', and "%d" then becomes a placeholder.
            out += in[i++];
        }
    }
    // Text left unchanged; any unrecognised-spec warning is still returned.
    if (count == 0)
        return result;
    if (count > MaxPlaceholders) {
        addReason(result.warning, "More than 99 parameter specs;  no placeholders made");
    } else if (out.size() >= size) {
        addReason(result.warning,
                  "Placeholders would make the text longer than " + std::to_string(size - 1) +
                      " bytes;  no placeholders made");
    } else {
        std::memcpy(text, out.c_str(), out.size() + 1);
        result.count = count;
        return result;
    }
    // Specs are cleared on both refusals and count stays 0, while the warning explains the
    // refusal.
    result.specs.clear();
    return result;
}

} // namespace pellora

extern "C" PELLORA_API int InsertBrackets(char *text, char *specsOut, short *countOut,
                                          int *growthOut, char *warnOut)
{
    using namespace pellora;
    // Each output that is given is cleared first, so a run that makes no placeholders leaves them
    // empty and zero.
    if (specsOut)
        specsOut[0] = '\0';
    if (warnOut)
        warnOut[0] = '\0';
    if (countOut)
        *countOut = 0;
    if (growthOut)
        *growthOut = 0;
    guarded([&] {
        const Brackets result = insertBrackets(text, REC_TEXT_SIZE);
        copyBounded(specsOut, INSERTBRACKETS_SPECS_SIZE, result.specs);
        copyBounded(warnOut, INSERTBRACKETS_WARN_SIZE, result.warning);
        if (countOut)
            *countOut = static_cast<short>(result.count);
    });
    // Always 0; the outcome is only in the outputs.
    return 0;
}
