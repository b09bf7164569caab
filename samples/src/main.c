/* main.c - the sample program: `sample NAME...` greets, `sample -c FROM TO`
   copies a file, both in the user's language when a message file for it
   is there (sample_de.msg for LANG=de_DE.UTF-8) */
#include <string.h>

#include "MsgFile.h"

/* Where the message files lie. An installed program is compiled with the
   directory it installs them in (-DMESSAGE_DIR='"/usr/share/sample"');
   the sample looks in the current directory. */
#ifndef MESSAGE_DIR
#define MESSAGE_DIR "."
#endif

int greet(int argc, char **argv);
long copy_file(const char *from, const char *to);

int main(int argc, char **argv)
{
    message_open(MESSAGE_DIR, "sample");
    if (argc == 4 && strcmp(argv[1], "-c") == 0)
        return copy_file(argv[2], argv[3]) < 0;
    return greet(argc, argv);
}
