/* Languages.h - the language table (ID, code, OEM code page) and the user's language from the environment */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msgfile {

/* IDs run from 0 to LanguageCount - 1, the same rows kortel and its
   library use (a test holds the two tables together). */
constexpr int LanguageCount = 28;

/* The code of an ID ("de"), or null outside the table. */
const char *languageCode(int id);
/* The ID of a code, compared exactly, or -1. */
int languageIdOf(std::string_view code);
/* The OEM code page of an ID, or -1 outside the table. */
int codePageOf(int id);

/* The codes of the table to try for the user, best first, from the values
   of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (null or empty: not set), as
   gettext reads them: the locale of messages is the first of LC_ALL,
   LC_MESSAGES and LANG that is set; none, "C" or "POSIX" means the
   program's own texts (nothing to try), and LANGUAGE is then ignored.
   Otherwise LANGUAGE, when set, lists the languages, separated by ':',
   else the locale names one; a "C" or "POSIX" in the list ends it. Each
   name ("pt_BR.UTF-8@euro") is taken without its codeset and modifier:
   the table's code for language and territory (fr_CA, pt_PT, zh_TW,
   uk_UA; zh_HK is zh_TW), then the one for the language alone (pt; he is
   iw, el gr, nb and nn no, uk uk_UA; zh without a territory zh_CN). */
std::vector<std::string> userLanguages(const char *language, const char *lcAll, const char *lcMessages,
                                       const char *lang);

} // namespace msgfile
