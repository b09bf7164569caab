/* greet.c - greets the people named on the command line */
#include <stdio.h>

#include "msg.h"

int greet(int argc, char **argv)
{
    if (argc < 2) {
        fputs(MSG("Usage: sample NAME...\n       sample -c FROM TO\n"), stderr);
        return 1;
    }
    for (int i = 1; i < argc; i++)
        printf(MSG("Hello, %s!\n"), argv[i]);
    printf(MSG("%d people greeted.\n"), argc - 1);
    return 0;
}
