/* Vantor.h - the schema-file handler's four exports, as its host calls them */
#pragma once

#include "HandlerInterface.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VANTOR_API __attribute__((visibility("default")))

/* Registers the message table "vantor" and opens its session; answers
   what Tolvex's LMOpenSessionWithLangID answers (0 on success). */
VANTOR_API int vantorLangManInit(void *host, int langId);

/* With level 3 and role 1, fills descriptors (HandlerDescriptorSlots
   pointers) with the title, the switches "c" and "v", the usage example
   and a null. Does nothing otherwise. */
VANTOR_API void vantorGetArguments(OptionDescriptor **descriptors, int level, int role);

/* Takes the switches the user gave ("a", "c", "n", "v", "m", "x") and
   opens the context's file. Answers 0, or -1 for another level, an
   unknown switch (no message), or a file that is missing or cannot be
   opened (a message). Keeps messages for the run. */
VANTOR_API int vantorValidateArguments(OptionDescriptor **given, HandlerContext *context, int level,
                                       HandlerMessageCallback messages);

/* Reads the SCH file and hands an entry per record to entries (none in a
   check-only run), sending progress, verbose and error texts to messages.
   Closes the input. The answer is 0, or -1 when the run could not start. */
VANTOR_API int vantorSourceHandler(HandlerBlock *block, void *unused1, HandlerEntryCallback entries, void *unused2,
                                   HandlerMessageCallback messages);

#ifdef __cplusplus
}
#endif
