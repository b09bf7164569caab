int main(void)
{
    puts(MSG("broken
"));
}
