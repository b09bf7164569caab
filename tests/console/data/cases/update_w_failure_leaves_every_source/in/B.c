/* Prints "Bye" through MSG; the second starting source of this case. */
void b(void) { puts(MSG("Bye")); }
