int main(void) { puts("b"); }
