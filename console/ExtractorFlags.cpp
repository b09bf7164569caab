/* ExtractorFlags.cpp - -c -d -e -f -l -t -w -x for the create and update runs */
#include "ExtractorFlags.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "Kortel.h"
#include "TMsgExtr.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace kortel {
namespace {

using runs::MinMaxLength;

/* The tag must read as an identifier in the sources: a letter, then
   letters, digits and underscores. */
void setTag(TMsgExtr &extractor, const char *tag)
{
    // FirstNotLetter and OtherCharacter share one message, while TooLong also prints the limit.
    const runs::TagFault fault = runs::CheckTag(tag);
    if (fault == runs::TagFault::FirstNotLetter || fault == runs::TagFault::OtherCharacter)
        FatalMessage("%s is not a valid tag", tag);
    if (fault == runs::TagFault::TooLong)
        FatalMessage("%s is not a valid tag: a tag has at most %d characters", tag,
                     static_cast<int>(TMsgExtr::MaxTagLength));
    // FatalMessage does not return, so only a tag that got past both checks is set.
    extractor.SetTag(tag);
}

/* 1 when the letter is a flag (and applied), else 0. */
int applyFlag(TMsgExtr &extractor, ExtractorOptions &options, const char *arg)
{
    // The value is whatever follows the letter, for example "-l40" gives "40". Flags that take no
    // value ignore it.
    const char *value = arg + 2;
    // The letter is case-folded, so "-C" and "/c" are the same flag.
    switch (tolower(static_cast<unsigned char>(arg[1]))) {
    case 'c':
        options.nestedComments = 1;
        return 1;
    case 'd':
        extractor.AddDisregardText(value);
        return 1;
    case 'e':
        options.equate = 1;
        return 1;
    case 'f':
        // -f sets skipLengthCheck to 0, which turns the length check on.
        options.skipLengthCheck = 0;
        return 1;
    case 'l':
        // "-l" with no digits reads 0, and "-l40x" reads 40. Any value below MinMaxLength ends the
        // process.
        options.maxLength = leadingNumber(value);
        if (options.maxLength < MinMaxLength)
            FatalMessage("Illegal maximum length value");
        return 1;
    case 't':
        setTag(extractor, value);
        return 1;
    case 'w':
        options.writeMode = 1;
        return 1;
    case 'x':
        options.autoTag = 0;
        return 1;
    default:
        return 0;
    }
}

} // namespace

int ParseExtractorFlags(TMsgExtr &extractor, ExtractorOptions &options, int argc, char **args,
                        UnknownFlag unknown)
{
    for (int i = 0; i < argc; ++i) {
        const char *arg = args[i];
        // The length test comes first, so an overlong argument is refused even when it is not an
        // option.
        if (strlen(arg) > MaxFlagLength) {
            printf("Error: Option %s is longer than %d characters\n", arg, MaxFlagLength);
            PrintUsage();
            return 0;
        }
        if (!isOption(arg)) {
            printf("Error: Invalid option %s\n", arg);
            PrintUsage();
            return 0;
        }
        // With UnknownFlag::UsageOnly an unknown letter prints only the usage. With
        // UnknownFlag::NameIt the argument is named first.
        if (!applyFlag(extractor, options, arg)) {
            if (unknown == UnknownFlag::NameIt)
                printf("Error: Invalid option %s\n", arg);
            PrintUsage();
            return 0;
        }
    }
    return 1;
}

int RunExtractor(TMsgExtr &extractor, const ExtractorOptions &options, int create)
{
    // It uses the shared source list and XLIFF name that SourceArgs and the label parsing filled
    // in earlier.
    return runs::RunExtract(extractor, sources().head(), xliffName(), options, create, frontEnd());
}

} // namespace kortel
