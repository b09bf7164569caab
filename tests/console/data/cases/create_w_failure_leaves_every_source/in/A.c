/* Prints one MSG-wrapped message and returns zero; a starting source of the case. */
int main(void)
{
    puts(MSG("Disk full\n"));
    return 0;
}
