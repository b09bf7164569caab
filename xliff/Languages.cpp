/* Languages.cpp - GetLangID, GetSrcLangID, GetLangName: the header's languages in the language table */
#include "LanguageTable.h"
#include "LibraryState.h"

using namespace pellora;

extern "C" PELLORA_API int GetLangID(void)
{
    const std::string &target = lib().headerText[HdrTargetLanguage];
    return target.empty() ? LANG_NONE : languageIdOf(target);
}

extern "C" PELLORA_API int GetSrcLangID(void) { return languageIdOf(lib().headerText[HdrSourceLanguage]); }

extern "C" PELLORA_API const char *GetLangName(int id)
{
    const char *code = languageCode(id);
    return code ? code : "BAD";
}
