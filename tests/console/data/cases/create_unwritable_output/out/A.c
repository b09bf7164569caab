/* A.c - a small program with three messages */
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        printf(MSG("Disk %s is full\n"), "C:");
    puts("Done");
    return 0;
}
