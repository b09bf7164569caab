/* copy.c - copies one file to another and says how it went */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "msg.h"

long copy_file(const char *from, const char *to)
{
    FILE *in = fopen(from, "rb");
    if (!in) {
        fprintf(stderr, MSG("Cannot open %s: %s\n"), from, strerror(errno));
        return -1;
    }
    FILE *out = fopen(to, "wb");
    if (!out) {
        fprintf(stderr, MSG("Cannot create %s: %s\n"), to, strerror(errno));
        fclose(in);
        return -1;
    }
    long bytes = 0;
    int c;
    /* Stops at end of input or at the first byte putc refuses, so bytes counts only the bytes
       handed to the output stream. */
    while ((c = getc(in)) != EOF && putc(c, out) != EOF)
        bytes++;
    fclose(in);
    /* fclose writes out what is still buffered, so a write that fails late is reported here rather
       than in the loop. */
    if (fclose(out) != 0) {
        fprintf(stderr, MSG("Writing %s failed; the copy is incomplete.\n"), to);
        return -1;
    }
    printf(MSG("Copied %ld bytes from %s to %s.\n"), bytes, from, to);
    return bytes;
}
