/* LibraryState.cpp - the one library state: reset, release and the header */
#include "LibraryState.h"

#include "ExportGuard.h"
#include "records/RecordList.h"

#include <array>

namespace pellora {
namespace {

constexpr std::array<const char *xlfHeader::*, HeaderFieldCount> headerFields = {
    &xlfHeader::sourceLanguage, &xlfHeader::targetLanguage, &xlfHeader::original,
    &xlfHeader::datatype,       &xlfHeader::category,       &xlfHeader::productName,
    &xlfHeader::productVersion, &xlfHeader::tran,
};

void pointHeader(LibraryState &s)
{
    for (int f = 0; f < HeaderFieldCount; ++f)
        s.header.*headerFields[f] = s.headerText[f].c_str();
}

void freeSecondCounts(LibraryState &s) noexcept
{
    for (CountInfo *c = s.header.nextCount; c;) {
        CountInfo *next = c->next;
        delete c;
        c = next;
    }
    s.header.nextCount = nullptr;
}

} // namespace

LibraryState &lib()
{
    /* Built on first use and never destroyed, so that nothing depends on
       the order of static destruction at exit. The load-time state is all
       zero, countType included (0 means no count, like ' '). */
    static LibraryState *state = [] {
        auto *s = new LibraryState;
        pointHeader(*s);
        return s;
    }();
    return *state;
}

void setHeaderString(HeaderField field, std::string_view value)
{
    LibraryState &s = lib();
    s.headerText[field].assign(value);
    s.header.*headerFields[field] = s.headerText[field].c_str();
}

} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API void Init(void)
{
    guarded([] {
        LibraryState &s = lib();
        /* A run that ended without CleanUp would otherwise leave its records
           and second count unreachable. */
        releaseRecords();
        freeSecondCounts(s);
        std::string loaded = std::move(s.loadedFileName);
        s = LibraryState{};
        s.loadedFileName = std::move(loaded);
        pointHeader(s);
        s.header.countType = ' ';
    });
}

extern "C" PELLORA_API void CleanUp(void)
{
    freeSecondCounts(lib());
    releaseRecords();
}

extern "C" PELLORA_API int GetHeader(xlfHeader **out)
{
    if (!out)
        return 0;
    *out = &lib().header;
    return 1;
}

extern "C" PELLORA_API int CopyHeader(xlfHeader *hdr)
{
    return guarded<int>(nullptr, 0, [hdr] {
        if (!hdr)
            return 0;
        /* Read everything first: hdr may be the library's own header. */
        std::array<std::string, HeaderFieldCount> values;
        for (int f = 0; f < HeaderFieldCount; ++f)
            if (const char *v = hdr->*headerFields[f])
                values[f] = v;
        for (int f = 0; f < HeaderFieldCount; ++f)
            setHeaderString(static_cast<HeaderField>(f), values[f]);
        return 1;
    });
}
