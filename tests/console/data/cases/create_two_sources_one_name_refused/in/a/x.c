/* Prints a single line, "a"; an input source named x.c inside folder a. */
int main(void) { puts("a"); }
