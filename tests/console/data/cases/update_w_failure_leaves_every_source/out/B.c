void b(void) { puts(MSG("broken
")); }
