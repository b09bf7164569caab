/* LanguageTable.cpp - the language table: identifiers, codes as written in XLIFF, OEM and ANSI code pages */
#include "LanguageTable.h"

#include <array>

namespace pellora {
namespace {

struct Language {
    const char *code; /* compared exactly, case included */
    int codePage;     /* OEM */
    int ansiCodePage;
};

/* The identifier is the row. 850 serves every language without an OEM
   page of its own, 1252 every language without an ANSI page of its own. */
constexpr std::array<Language, LanguageCount> languages = {{
    {"fr_CA", 850, 1252}, /*  0 French (Canadian) */
    {"zh_CN", 936, 936},  /*  1 Chinese (Simplified) */
    {"da", 850, 1252},    /*  2 Danish */
    {"nl", 850, 1252},    /*  3 Dutch */
    {"en", 437, 1252},    /*  4 English */
    {"fi", 850, 1252},    /*  5 Finnish */
    {"fr", 850, 1252},    /*  6 French */
    {"de", 850, 1252},    /*  7 German */
    {"it", 850, 1252},    /*  8 Italian */
    {"ja", 932, 932},     /*  9 Japanese */
    {"ko", 949, 949},     /* 10 Korean */
    {"no", 850, 1252},    /* 11 Norwegian */
    {"pt", 850, 1252},    /* 12 Portuguese (Brazil) */
    {"ru", 866, 1251},    /* 13 Russian */
    {"es", 850, 1252},    /* 14 Spanish */
    {"sv", 850, 1252},    /* 15 Swedish */
    {"zh_TW", 950, 950},  /* 16 Chinese (Traditional) */
    {"pl", 852, 1250},    /* 17 Polish */
    {"pt_PT", 850, 1252}, /* 18 Portuguese (Portugal) */
    {"es_ES", 850, 1252}, /* 19 Spanish (Spain) */
    {"cs", 852, 1250},    /* 20 Czech */
    {"hu", 852, 1250},    /* 21 Hungarian */
    {"ar", 720, 1256},    /* 22 Arabic */
    {"iw", 862, 1255},    /* 23 Hebrew */
    {"th", 874, 874},     /* 24 Thai */
    {"tr", 857, 1254},    /* 25 Turkish */
    {"gr", 737, 1253},    /* 26 Greek */
    {"uk_UA", 866, 1251}, /* 27 Ukrainian */
}};

bool inTable(int id) { return id >= 0 && id < LanguageCount; }

} // namespace

int languageIdOf(std::string_view code)
{
    for (int id = 0; id < LanguageCount; ++id)
        if (code == languages[static_cast<size_t>(id)].code)
            return id;
    return -1;
}

const char *languageCode(int langId) { return inTable(langId) ? languages[static_cast<size_t>(langId)].code : nullptr; }

int codePageOf(int langId) { return inTable(langId) ? languages[static_cast<size_t>(langId)].codePage : -1; }

int ansiCodePageOf(int langId)
{
    return inTable(langId) ? languages[static_cast<size_t>(langId)].ansiCodePage : -1;
}

} // namespace pellora
