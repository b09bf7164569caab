/* Languages.cpp - the language table: identifiers, codes as written in XLIFF, OEM code pages */
#include "CodePages.h"
#include "LibraryState.h"

#include <array>
#include <string_view>

namespace pellora {
namespace {

struct Language {
    const char *code; /* compared exactly, case included */
    int codePage;
};

/* The identifier is the row. 850 serves every language without a page of its own. */
constexpr std::array<Language, 28> languages = {{
    {"fr_CA", 850}, /*  0 French (Canadian) */
    {"zh_CN", 936}, /*  1 Chinese (Simplified) */
    {"da", 850},    /*  2 Danish */
    {"nl", 850},    /*  3 Dutch */
    {"en", 437},    /*  4 English */
    {"fi", 850},    /*  5 Finnish */
    {"fr", 850},    /*  6 French */
    {"de", 850},    /*  7 German */
    {"it", 850},    /*  8 Italian */
    {"ja", 932},    /*  9 Japanese */
    {"ko", 949},    /* 10 Korean */
    {"no", 850},    /* 11 Norwegian */
    {"pt", 850},    /* 12 Portuguese (Brazil) */
    {"ru", 866},    /* 13 Russian */
    {"es", 850},    /* 14 Spanish */
    {"sv", 850},    /* 15 Swedish */
    {"zh_TW", 950}, /* 16 Chinese (Traditional) */
    {"pl", 852},    /* 17 Polish */
    {"pt_PT", 850}, /* 18 Portuguese (Portugal) */
    {"es_ES", 850}, /* 19 Spanish (Spain) */
    {"cs", 852},    /* 20 Czech */
    {"hu", 852},    /* 21 Hungarian */
    {"ar", 720},    /* 22 Arabic */
    {"iw", 862},    /* 23 Hebrew */
    {"th", 874},    /* 24 Thai */
    {"tr", 857},    /* 25 Turkish */
    {"gr", 737},    /* 26 Greek */
    {"uk_UA", 866}, /* 27 Ukrainian */
}};

int idOf(std::string_view code)
{
    for (size_t id = 0; id < languages.size(); ++id)
        if (code == languages[id].code)
            return static_cast<int>(id);
    return LANG_UNKNOWN;
}

bool inTable(int id) { return id >= 0 && id < static_cast<int>(languages.size()); }

} // namespace

int codePageOf(int langId) { return inTable(langId) ? languages[langId].codePage : -1; }

} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API int GetLangID(void)
{
    const std::string &target = lib().headerText[HdrTargetLanguage];
    return target.empty() ? LANG_NONE : idOf(target);
}

extern "C" PELLORA_API int GetSrcLangID(void) { return idOf(lib().headerText[HdrSourceLanguage]); }

extern "C" PELLORA_API const char *GetLangName(int id)
{
    return inTable(id) ? languages[id].code : "BAD";
}
