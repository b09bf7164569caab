/* A.c - a small program with three messages */
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        printf(MSG("Disk %s is full\n", 1), "C:");
    puts(MSG("Finished", 3));
    puts(MSG("Goodbye"));
    return 0;
}
