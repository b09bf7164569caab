/* msg.h - message lookup for the sample programs

   Every user-visible text is written MSG("text"). kortel numbers the
   messages and, with -w, writes the number into the source:
   MSG("text", 7). At run time the program finds the text of message 7
   in the message file of the user's language. */
#pragma once

#define MSG(text, number) message_text(number, text)

const char *message_text(int number, const char *fallback);
