/* VantorMessages.cpp - Vantor's 66 messages, registered with Tolvex as module "vantor" */
#include "VantorMessages.h"

namespace vantor {

// Passed with HandlerVersion to the option descriptors, which show both through message 63, "%s
// (version: %s%c)".
const char HandlerTitle[] = "Vantor SCH Source Handler for LDAP Directories";
// Kept as text rather than a number, because message 63 prints it with %s.
const char HandlerVersion[] = "20112.62";

namespace {

/* Entry 0 and the entry after the last are null. Texts marked unused are
   registered for the table's sake and never sent. */
const char *const texts[] = {
    nullptr,
    /* 1, unused */ "wrong destination type - only To File is supported for the SCH destination handler\n",
    /* 2, unused */ "SCH destination handler closed properly\n",
    /* 3, the generic text */ "Tarnex SCH Source/Destination Handler error\n",
    /* 4 */ "wrong source type - only From File is supported for the SCH source handler\n",
    /* 5 */ "ProcessEntry failed: %d[1] continuing with the next entry\n",
    /* 6 */ "memory allocation failure\n",
    /* 7, unused */ "Record: %d[1], applying the rules for a %s[2] operation failed: %d[3], dn: %s[4]\n",
    /* 8 */
    "A file containing the SCH data must be specified \nThe commandline option -f<filename> after the -SSCH option is "
    "needed\n",
    /* 9 */ "Record: %d[1], process_sch_rec failed: %d[2], dn: %s[3]\n",
    /* 10 */ "Record: %d[1], invalid format was detected on line %d[2], dn: %s[3]\n",
    /* 11 */ "invalid version %s[1], line %d[2] \n",
    /* 12 */ "Record: %d[1], skiped, dn: %s[2] - the LDAP host/port does not match replica - lines\n",
    /* 13 */ "Record: %d[1], unknown changetype: %s[2] on line: %d[3], dn: %s[4]\n",
    /* 14 */ "Record: %d[1], expecting %s[2], but saw %s[3] on line %d[4], dn: %s[5]\n",
    /* 15 */ "Record: %d[1], extra lines at end on line %d[2], dn: %s[3]\n",
    /* 16 */ "Record: %d[1], missing value on line %d[2], attr: %s[3], dn: %s[4]\n",
    /* 17 */ "Record: %d[1], no attributes to change/add, dn: %s[2]\n",
    /* 18, unused */ "fseek failed, file: %s[1]\n",
    /* 19, unused */ "bad lenght\n",
    /* 20 */ "Record: %d[1], missing ':' after %s[2]\n",
    /* 21 */ "Record: %d[1], %s[2]: invalid base64 encoding char (%c[3]) 0x%x[4]\n",
    /* 22 */ "Record: %d[1], %s[2]: URL %s[3] fetch failed\n",
    /* 23, unused */ "can not open the export file: %s[1]\n",
    /* 24, unused */ "can not close the export file: %s[1]\n",
    /* 25, unused */ "Record: %d[1], no dn specifed\n",
    /* 26, unused */ "can not write to export file: %s[1]\n",
    /* 27, unused */ "no export file specified\n",
    /* 28, unused */ "the operation specified can not be imported into an SCH file\n",
    /* 29, unused */ "Record: %d[1], no attributes in  the LDAPMod\n",
    /* 30 */ "%s[1] can not be opened\n",
    /* 31 */ "processing entry: %s[1]\n",
    /* 32, unused */ "the error message is too large\n",
    /* 33, unused */ "         add records without a change type specified",
    /* 34, unused */ "         read raw binary values from URLs",
    /* 35, unused */ "         force all change records to be used",
    /* 36, unused */ "         display operations, but don't actually do them",
    /* 37 */ "         run in verbose mode",
    /* 38, unused */ "         replace values",
    /* 39 */ "         prevent the SCH handler from stopping on errors",
    /* 40, unused */ "         include user-friendly names in the output",
    /* 41, unused */ "         do not suppress printing of binary values",
    /* 42 */ "Record: %d[1], modify operation: %s[2]: %s[3], dn: %s[4]\n",
    /* 43 */ "\tNOT ASCII (%d[1] bytes)\n",
    /* 44 */ "\t%s[1]\n",
    /* 45 */ "adding entry: %s[1]\n",
    /* 46 */ "modify entry: %s[1]\n",
    /* 47 */ "add completed successfully\n",
    /* 48 */ "modify completed successfully\n",
    /* 49 */ "deleting entry %s[1]\n",
    /* 50 */ "delete completed successfully\n",
    /* 51 */ "modifying rdn of entry: %s[1]\n",
    /* 52 */ "\tnew RDN: %s[1] new superior: %s[2] %s[3] keep existing rdn\n",
    /* 53 */ "modify RDN completed successfully\n",
    /* 54 */ "Record: %d[1], %s[2] missing %s[3] value\n",
    /* 55 */
    "Record: %d[1], WARNING a dn (distinguished name) was found in the middle of this record, dn: %s[2], file line "
    "number: %d[3], line: %s[4] - SCH records must be delimited by an empty line.  An empty line is one that has only "
    "\"\\n\" or \"\\r\\n\".\n",
    /* 56 */
    "Record: %d[1], WARNING the line: %s[2], may contain a URL value, however, the '<' needs to be right after the "
    "':' otherwise it will be treated as a non URL value.\n",
    /* 57 */ "SCH syntax checking only . . .\n",
    /* 58 */
    "\nSCH syntax checking complete for:\n  %d[1] add operations\n  %d[2] modify operations\n  %d[3] delete "
    "operations\n  %d[4] modify RDN operations\n\n",
    /* 59 */ " %d[1] Records Processed\n",
    /* 60 */ ". ",
    /* 61, unused */ "         the LDAP operations will be deletes",
    /* 62, unused */ "         the LDAP operations will be modifies",
    /* 63 */ "%s[1] (version: %s[2]%c[3])",
    /* 64, unused */ "         do not base 64 encode SCH data",
    /* 65, unused */ " range of records to be processed: ([l],[u])|r",
    /* 66 */
    "To apply schema modifications from an SCH file to an LDAP server:\n"
    "    tarnex -S SCH -f input.sch -D LDAP -s <server> -d \"cn=admin,o=example\" -w <password>\n\n",
    nullptr,
};

// The array must hold exactly 66 texts plus the null before and after them. The index of each text
// is its message number, so adding or dropping a text without renumbering the Message enum breaks
// this check.
static_assert(sizeof texts / sizeof texts[0] == 66 + 2);

// Registers the module as "vantor". 66, the highest message number, matches the count checked
// above, and texts is handed over whole, nulls included.
const BuiltInMessageTable table = {"vantor", "2.0", {'e', 'n', '\0', '\0'}, 0, 66, texts};

} // namespace

// A function-local static, so the service is built on first use by any export or by detach, and is
// built only once even when exports run on several threads.
plugins::MessageService &messages()
{
    // 3 is the entry the table marks as the generic text; the literal is the text given when the
    // table yields a null message.
    static plugins::MessageService service(
        table, 3, "Problem with the message table.  NULL message retrieved from message table.\n");
    // detach calls CloseSession on this same object, so a session opened through vantorLangManInit
    // ends when the library unloads.
    return service;
}

} // namespace vantor
