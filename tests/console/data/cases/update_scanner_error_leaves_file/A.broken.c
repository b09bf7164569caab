void a(void) { puts(MSG("broken
")); }
