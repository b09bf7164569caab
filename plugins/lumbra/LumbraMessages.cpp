/* LumbraMessages.cpp - Lumbra's 51 messages, registered with Tolvex as module "lumbra" */
#include "LumbraMessages.h"

namespace lumbra {

// Message 14 takes this title as its first argument; its text is `"%s[1] (version: %s[2]%c[3])"`.
const char HandlerTitle[] = "Lumbra Template Load Source Handler for LDAP Directories";
// This version string goes in the `%s[2]` place of message 14, right after the title.
const char HandlerVersion[] = "20112.62";
// This text is not in the table. `StatusTooLong` is 100, and 100 + `MsgStatusBase` is 115, far
// past the 51 entries, so no table text can show it. The 1023 in the wording must stay equal to
// `MaxExpandedLength`.
const char TooLongText[] = "Expanded text longer than 1023 characters.\n";

namespace {

/* Entry 0 and the entry after the last are null. Texts marked unused are
   registered for the table's sake and never sent. */
const char *const texts[] = {
    nullptr,
    /* 1, the generic text */ "Tarnex Lumbra Source/Destination Handler error\n",
    /* 2 */ "ProcessEntry() failed with %d[1] continuing with the next entry\n",
    /* 3 */ "memory allocation failure\n",
    /* 4 */
    "Receiving data from stdin is not supported so a file containing the Lumbra data must be specified - the "
    "commandline option -f<filename> after the -S LOAD option is needed.\n",
    /* 5, unused */
    "The file: %s[1] can not be opened.  Please verify that the file exists in the specified location.  If no path "
    "was specified then the file must be in the tarnex working directory.  This can also be caused by another "
    "process that has the file locked exclusively.\n",
    /* 6 */ "         run in verbose mode",
    /* 7 */ "add completed successfully\n",
    /* 8 */ "         continue after an error",
    /* 9 */ "record: %d[1], no dn was specified\n",
    /* 10, unused */ "Tarnex Lumbra Template Load Handler, version 1.01\n",
    /* 11 */ "record: %d[1] has an invalid attribute\n",
    /* 12 */ "         remove records",
    /* 13 */ "         modify records",
    /* 14 */ "%s[1] (version: %s[2]%c[3])",
    /* 15 */
    "To import random data according to a template to an LDAP server:\n"
    "    tarnex -S LOAD -f users.tmp -D LDAP -s <server> -d \"cn=admin,o=example\" -w <password>\n\n",
    /* 16 */ "Missing open paren.\n%s[1]\n",
    /* 17 */ "Missing close paren.\n%s[1]\n",
    /* 18 */ "Invalid range.\n%s[1]\n",
    /* 19 */ "Missing range.\n%s[1]\n",
    /* 20 */ "Missing list name.\n%s[1]\n",
    /* 21 */ "Invalid operator.\n%s[1]\n",
    /* 22 */ "Missing name.\n%s[1]\n",
    /* 23 */ "Missing space.\n%s[1]\n",
    /* 24 */ "No memory.\n%s[1]\n",
    /* 25 */ "Too many value lists.\n%s[1]\n",
    /* 26 */ "Too many attributes.\n%s[1]\n",
    /* 27 */ "No values in list.\n%s[1]\n",
    /* 28 */ "Invalid attribute reference.\n%s[1]\n",
    /* 29 */ "No DN supplied.\n%s[1]\n",
    /* 30 */ "Value list not found.\n%s[1]\n",
    /* 31 */ "Value list already in cycle.\n%s[1]\n",
    /* 32 */ "Multiple unicycles.\n%s[1]\n",
    /* 33 */ "Invalid block size.\n%s[1]\n",
    /* 34 */ "Unable to open attribute file: %s[1]",
    /* 35 */ "Error expanding \"%s[1]\" at pos %d[2]: ",
    /* 36 */ " ",
    /* 37 */ "^\n",
    /* 38 */ "Error on line %d[1], Col %d[2]: ",
    /* 39 */ "Error in template file: No dn attribute supplied.",
    /* 40 */ "Error in settings: Multiple \"unicycle\" values.",
    /* 41 */ "Error in settings: Value list not found for \"%s[1]\"",
    /* 42 */ "Error in settings: Value list for \"%s[1]\" already in cycle",
    /* 43 */ "Error in settings: Invalid block size: %s[1]",
    /* 44 */ "Insufficient memory available.",
    /* 45 */ "line %d[1]: Unrecognized setting \"%s[2]\"\n",
    /* 46 */ "line %d[1]: Invalid setting\n",
    /* 47 */
    "WARNING:  The Object Count (%d[1]) is more than the Unique Count (%d[2]) in the tempalte.  This means you have a "
    "uniqueness requirement but not enough values in the tables specified.  So the Object Count is being set to the "
    "Unique Count.\n\n",
    /* 48 */ "%s[1]: \"%s[2]\" is duplicate\n",
    /* 49 */ "Error: Too many value lists.",
    /* 50 */ "No values in list: %s[1]\n",
    /* 51 */ "Error: Too many attributes.",
    nullptr,
};

// The array holds 51 texts plus a null before and after them. Adding or removing a text without
// changing this count stops the build, and the 51 in the table below must change with it.
static_assert(sizeof texts / sizeof texts[0] == 51 + 2);

// The table holds module "lumbra", version "2.0", the language "en" padded with NULs to four
// bytes, then 0 and 51 for its numbers. A template status n maps to entry n + 15; for example,
// status 1 gives entry 16, "Missing open paren.", and status 18 gives entry 33, "Invalid block
// size.".
const BuiltInMessageTable table = {"lumbra", "2.0", {'e', 'n', '\0', '\0'}, 0, 51, texts};

} // namespace

// There is one service per process, built on the first call and returned by every later call. C++
// makes that first construction thread-safe. The table and its texts are constant data, so they
// are ready even when this runs during another file's static setup.
plugins::MessageService &messages()
{
    // Besides the table, the service gets `MsgGeneric` and a text that reports a null entry taken
    // from the table.
    static plugins::MessageService service(
        table, MsgGeneric, "Problem with the message table. NULL message retrieved from message table.\n");
    return service;
}

} // namespace lumbra
