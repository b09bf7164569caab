/* Prints two MSG-wrapped messages; the A.c expected after the case's steps. */
int main(void)
{
    puts(MSG("Disk full\n"));
    puts(MSG("Disk ready\n"));
    return 0;
}
