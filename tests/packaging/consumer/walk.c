/* walk.c - a program of a user of Pellora: loads an XLIFF file and walks its records
 *
 *     walk FILE.xlf    prints the header's product and languages, then one line per
 *                      record (number, source file, line, text), then the count
 *
 * It is built against the installed library only, as C, through pkg-config
 * and through find_package(Pellora). */
#include <Pellora.h>

#include <stdio.h>

int main(int argc, char **argv)
{
    static char report[3000];
    if (argc != 2) {
        fprintf(stderr, "usage: walk FILE.xlf\n");
        return 2;
    }
    SetMsgBufSize(report, sizeof report);
    Init();
    if (!LoadXliff(argv[1], report)) {
        fputs(report, stderr);
        return 1;
    }
    xlfHeader *header = NULL;
    GetHeader(&header);
    printf("product %s %s, %s to %s\n", header->productName, header->productVersion,
           header->sourceLanguage, header->targetLanguage[0] ? header->targetLanguage : "none");
    int count = 0;
    Rec_Info *rec = NULL;
    for (int more = SetFirstRec(); more && GetNextRecInfo(&rec); ) {
        printf("%c %d %s:%d %s\n", rec->dataType, rec->msgNum, rec->srcFile, rec->lineNum, rec->source);
        ++count;
    }
    printf("%d record(s)\n", count);
    CleanUp();
    SetMsgBufSize(report, 0);
    return 0;
}
