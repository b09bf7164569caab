/* A.c - a small program with three messages */
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        printf(MSG("Disk %s is full\n", 1), MSG("C:", 2));
    puts(MSG("Done", 3));
    return 0;
}
