/* Arguments.h - how Kortel recognises its options and file arguments */
#pragma once

#include "FileNames.h"

#include <string>

namespace kortel {

/* An option begins with '-' or '/'; the two are the same everywhere. */
bool isOption(const char *arg);

/* arg is an option whose name begins with name (compared without regard
   to case): isNamed("/STfoo", "st") holds. The value follows the name. */
bool isNamed(const char *arg, const char *name);

using runs::baseName;
using runs::isLibraryFile;
using runs::orEmpty;

/* The file is there and is no directory. Otherwise prints the format
   that fits (each takes the name as its one %s) and returns false: a
   directory passes an existence test, but no run can read it as a file. */
bool fileThere(const char *name, const char *missingFormat, const char *directoryFormat);

/* A decimal number, optionally signed, and nothing else. */
bool parseDecimal(const char *text, int &value);

/* The C library's reading of a leading number: atoi without its undefined
   overflow (values saturate). A missing number reads 0. */
int leadingNumber(const char *text);

} // namespace kortel
