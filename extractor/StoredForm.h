/* StoredForm.h - a message text in the form the library's records keep it */
#pragma once

#include <string>

namespace extractor {

/* The longest source text a record keeps in stored form. */
constexpr size_t MaxStoredLength = 1999;

/* Puts a copy of text into stored form: placeholders for its conversion
   specifications (InsertBrackets), then C escapes for its control
   characters (RemoveCtrlChars). Returns false when that form is longer
   than MaxStoredLength: the library would cut it. */
bool storedForm(const char *text, std::string &out);

} // namespace extractor
