/* show.c - a program of a user of libmsgfile: shows a message file, then speaks through message_text
 *
 *     show FILE.msg DIRECTORY BASE
 *
 * prints the file's language and count, one line per message (its number
 * and the first line of its text, or why it is missing), then opens
 * DIRECTORY/BASE_CODE.msg for the user's language with message_open and
 * prints message 2 through message_text with "Hi, %s!\n" as the fallback.
 *
 * It is built against the installed library only, as C, through pkg-config
 * and through find_package(MsgFile). */
#include <MsgFile.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    char reason[MSGFILE_REASON_SIZE];
    if (argc != 4) {
        fprintf(stderr, "usage: show FILE.msg DIRECTORY BASE\n");
        return 2;
    }
    MsgFile *file = MsgFileOpen(argv[1], MSGFILE_CSTRING, MSGFILE_NO_LANGUAGE, NULL, reason, sizeof reason);
    if (!file) {
        fprintf(stderr, "%s: %s\n", argv[1], reason);
        return 1;
    }
    const int first = MsgFileFirstNumber(file);
    printf("language %s, %d messages from %d\n", MsgFileLanguageCode(MsgFileLanguage(file)), MsgFileCount(file),
           first);
    for (int n = first; n < first + MsgFileCount(file); n++) {
        const char *text = MsgFileText(file, n);
        if (text)
            printf("%d: %.*s\n", n, (int)strcspn(text, "\n"), text);
        else
            printf("%d: missing: %s\n", n, MsgFileReason(file, n));
    }
    MsgFileClose(file);

    printf("message_open: %d\n", message_open(argv[2], argv[3]));
    printf(message_text(2, "Hi, %s!\n"), "consumer");
    MsgFileCloseMessages();
    return 0;
}
