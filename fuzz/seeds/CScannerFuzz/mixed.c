/* a /* nested */ comment */
#define HELLO "define text %d\n"
#include "x.h"
char c = '"', d = '\x41';
// line "comment"
static const char *t[] = { "plain \"quoted\" \t tab", MSG("tagged", 12), MSG("again %s %5.2lf"),
  "a" "b" "\101\x42\
continued", L"wide" };
int f(void) { return puts("\x10len"); }
