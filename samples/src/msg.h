/* msg.h - message lookup for the sample programs

   Every user-visible text is written MSG("text"). kortel numbers the
   messages and, with -w, writes the number into the source:
   MSG("text", 7). At run time the program finds the text of message 7
   in the message file of the user's language.

   Without -x, kortel wraps every string literal, also those that
   initialise static data, where C wants a constant expression:
       static const char *names[] = {MSG("one", 8), MSG("two", 9)};
       static char title[] = MSG("Report", 10);
   A source with such data defines MSG_CONSTANT before it includes this
   header: MSG then gives back the text itself, without parentheses, as
   the initialiser of a char array must be a literal. */
#pragma once

#ifdef MSG_CONSTANT
#define MSG(text, number) text
#else
#define MSG(text, number) message_text(number, text)
#endif

const char *message_text(int number, const char *fallback);
