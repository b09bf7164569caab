/* LanguageTable.h - the 28 languages: codes as written in XLIFF, OEM and ANSI code pages */
#pragma once

#include <string_view>

namespace pellora {

/* Identifiers run from 0 to LanguageCount - 1. */
constexpr int LanguageCount = 28;

/* The identifier of a language code, compared exactly (case included:
   "EN" is no language), or -1. */
int languageIdOf(std::string_view code);

/* The code of an identifier, or null outside the table. */
const char *languageCode(int langId);

/* The OEM code page of a language identifier (texts in the library's
   records and in run-time message files), or -1 outside the table. */
int codePageOf(int langId);

/* The ANSI code page of a language identifier (what the desktop windows of
   that language show), or -1 outside the table. */
int ansiCodePageOf(int langId);

} // namespace pellora
