/* TargetRecoding.h - translations follow their file into a new target language */
#pragma once

namespace pellora {

/* Targets are held in the code page of the target language, or as UTF-8
   when the file has none. When the target language changes from oldLangId
   to newLangId (LANG_NONE for none), every record's translation is
   recoded, so the file keeps the same characters wherever the new page has
   them. All or nothing: returns false, changing no record, when a text
   cannot be converted or would outgrow its field. */
bool recodeTargets(int oldLangId, int newLangId);

} // namespace pellora
