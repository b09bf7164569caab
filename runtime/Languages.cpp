/* Languages.cpp - the language table, and locale names mapped onto its codes */
#include "Languages.h"

#include <array>

namespace msgfile {
namespace {

// One row of the language table: the code that locale names are matched against, and the OEM code
// page that texts of that language are converted from.
struct Language {
    const char *code;
    int codePage;
};

/* The ID is the row. */
constexpr std::array<Language, LanguageCount> languages = {{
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

/* Locale names whose code in the table differs. */
struct Alias {
    std::string_view name;
    std::string_view code;
};

// A locale name with a territory whose own code is not in the table but whose territory maps to a
// row: "zh_HK" alone finds nothing, and this turns it into "zh_TW".
constexpr Alias territoryAliases[] = {{"zh_HK", "zh_TW"}, {"zh_MO", "zh_TW"}, {"zh_SG", "zh_CN"}};
constexpr Alias languageAliases[] = {{"he", "iw"}, {"el", "gr"}, {"nb", "no"},
                                     {"nn", "no"}, {"uk", "uk_UA"}};

// Null and empty both count as not set, so an exported but empty variable falls through to the
// next one.
bool set(const char *value) { return value && *value; }

bool isC(std::string_view name) { return name == "C" || name == "POSIX"; }

// A linear scan of a short table; an empty view means no alias, which addCode ignores.
std::string_view aliasOf(std::string_view name, const Alias *begin, const Alias *end)
{
    for (const Alias *a = begin; a != end; ++a)
        if (a->name == name)
            return a->code;
    return {};
}

// Keeps only codes of the table, and each code once in its first place, so the order of out stays
// best first.
void addCode(std::string_view code, std::vector<std::string> &out)
{
    if (code.empty() || languageIdOf(code) < 0)
        return;
    for (const std::string &known : out)
        if (known == code)
            return;
    out.emplace_back(code);
}

/* The codes for one locale name, best first. */
void addCodesOf(std::string_view name, std::vector<std::string> &out)
{
    // "pt_BR.UTF-8@euro" becomes "pt_BR" and lang "pt"; a name with no territory leaves lang equal
    // to name.
    name = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = name.find('_');
    const std::string_view lang = name.substr(0, underscore);
    // Traced for "zh_HK": "zh_HK" is not in the table and is skipped, its alias adds "zh_TW", then
    // "zh" has neither a row nor an alias, and the zh_CN default below is skipped because there is
    // a territory.
    if (underscore != std::string_view::npos) {
        addCode(name, out);
        addCode(aliasOf(name, std::begin(territoryAliases), std::end(territoryAliases)), out);
    }
    addCode(lang, out);
    addCode(aliasOf(lang, std::begin(languageAliases), std::end(languageAliases)), out);
    if (lang == "zh" && underscore == std::string_view::npos)
        addCode("zh_CN", out);
}

} // namespace

const char *languageCode(int id)
{
    return id >= 0 && id < LanguageCount ? languages[static_cast<size_t>(id)].code : nullptr;
}

// Exact, case-sensitive comparison over all 28 rows; "DE" or "de_DE" answer -1.
int languageIdOf(std::string_view code)
{
    for (int id = 0; id < LanguageCount; ++id)
        if (code == languages[static_cast<size_t>(id)].code)
            return id;
    return -1;
}

int codePageOf(int id) { return id >= 0 && id < LanguageCount ? languages[static_cast<size_t>(id)].codePage : -1; }

std::vector<std::string> userLanguages(const char *language, const char *lcAll, const char *lcMessages,
                                       const char *lang)
{
    std::vector<std::string> out;
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; none set means "C".
    const char *locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : "C";
    // A C locale answers nothing even when LANGUAGE is set.
    if (isC(locale))
        return out;
    std::string_view list = set(language) ? language : locale;
    // Traced for LANGUAGE "pt_BR:de" under a German locale: "pt_BR" has no row, "pt" adds 12's
    // code, then "de" adds 7's, giving {"pt", "de"}; an empty name from "::" adds nothing.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        // Names after a "C" or "POSIX" entry are never tried.
        if (isC(name))
            break;
        addCodesOf(name, out);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return out;
}

} // namespace msgfile
