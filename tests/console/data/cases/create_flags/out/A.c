/* A.c - /* nested */ comment */
int main(void)
{
    puts(TXT("Done"));
    puts("C:");
    puts(TXT("Written with another tag"));
    /* Expected to stay as written, since MSG is not this case's tag. */
    puts(MSG("Not a message with this tag"));
    return 0;
}
