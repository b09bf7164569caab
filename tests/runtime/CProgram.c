/* CProgram.c - a C11 program built against MsgFile.h and linked with libmsgfile.so.1, as a user's program is

   Run with a directory holding prog_de.msg (message 0: "%s wurde kopiert")
   and LANG=de_DE.UTF-8: prints the German text, then the fallback of a
   message the file does not have, and the reason a missing file gives. */
#include "MsgFile.h"

#include <stdio.h>

int main(int argc, char **argv)
{
    char reason[MSGFILE_REASON_SIZE];
    if (argc != 2)
        return 2;
    if (message_open(argv[1], "prog") != 1)
        return 1;
    printf(message_text(0, "%s copied\n"), "a.txt");
    printf("\n");
    printf(message_text(1, "%d files\n"), 3);
    if (MsgFileOpen("/nonexistent.msg", MSGFILE_CSTRING, MSGFILE_NO_LANGUAGE, NULL, reason, sizeof reason) == NULL)
        printf("%s\n", reason);
    MsgFileCloseMessages();
    return 0;
}
