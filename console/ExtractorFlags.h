/* ExtractorFlags.h - the flag options of the create and update runs */
#pragma once

#include "XliffRuns.h"

class TMsgExtr;

namespace kortel {

using runs::ExtractorOptions;

/* What an unknown flag letter prints before the usage: the create run has
   always shown the usage alone, the update runs name the option first. */
enum class UnknownFlag { UsageOnly, NameIt };

/* The longest flag argument taken; longer ones are refused, not cut. */
constexpr int MaxFlagLength = 255;

/* Parses every argument as a flag. Returns 1, or 0 after printing the
   error and the usage. An illegal -l value or tag ends the process. */
int ParseExtractorFlags(TMsgExtr &extractor, ExtractorOptions &options, int argc, char **args,
                        UnknownFlag unknown);

/* Extract over the run's source list into its XLIFF file, creating it
   (create 1) or updating the loaded one (create 0). */
int RunExtractor(TMsgExtr &extractor, const ExtractorOptions &options, int create);

} // namespace kortel
