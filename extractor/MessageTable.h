/* MessageTable.h - turning a found message into a library record, and counting its parameters */
#pragma once

#include "TMsgExtr.h"

/* The message number to write into the tagged copy for a message a scanner
   found: text (decoded, at most 1,999 bytes), the number written in the
   source (0 when none), type 'S' or 'M', its line, and a note (the
   symbolic name of a MsgLib message; null for none). Returns the given
   number when the text is empty or disregarded (-d), or -1 after an error
   line. Matched and new records get RF_CURRENT. */
int FindOrAddMessage(TMsgExtr &extr, const char *text, int number, char type, int line,
                     const char *note);

/* The traits of a text: "T" when it has a letter outside its conversion
   specifications, "L" when it is length-preceded (tested only when
   skipLengthCheck is 0), "TL" when both; and its parameter count. */
struct MsgTraits {
    char traits[3];
    int count;
};
MsgTraits MessageTraits(const char *text, int skipLengthCheck);

/* The number of conversion specifications in text, from its second byte
   when lengthPreceded is set. */
int CountParams(const char *text, int lengthPreceded);

/* At a '%' of a zero-terminated text: 1 for "%%", 2 for a conversion
   specification (*after then points past it), 3 for neither. */
int ParseConvSpec(const char *spec, const char **after);

/* True when the first byte of text, as a signed byte, equals the length of
   the rest. */
bool LooksLengthPreceded(const char *text);
