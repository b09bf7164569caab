/* FileOps.h - the file operation a test replaces to show a failed -w replacement */
#pragma once

namespace extractor {

/* rename(2) by default. Tests run as root, where no permission makes a
   rename fail, so they put a failing one here. */
using RenameFn = int (*)(const char *from, const char *to);
extern RenameFn renameFile;

} // namespace extractor
