/* B.c - one more message */
void b(void) { puts(MSG("From B", 4)); }
