/* Lumbra.h - the template load handler's four exports, as its host calls them */
#pragma once

#include "HandlerInterface.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LUMBRA_API __attribute__((visibility("default")))

/* Registers the message table "lumbra" and opens its session; answers
   what Tolvex's LMOpenSessionWithLangID answers (0 on success). */
LUMBRA_API int lumbraLangManInit(void *host, int langId);

/* With level 3 and role 1, fills descriptors (HandlerDescriptorSlots
   pointers) with the title, the switches "c", "v", "r" and "m", the usage
   example and a null. Does nothing otherwise. */
LUMBRA_API void lumbraGetArguments(OptionDescriptor **descriptors, int level, int role);

/* Takes the switches the user gave and checks that the context names the
   template file (which is not opened here). Answers 0, or -1 for another
   level, an unknown switch (no message) or no file (message 4). Keeps
   messages for the run. */
LUMBRA_API int lumbraValidateArguments(OptionDescriptor **given, HandlerContext *context, int level,
                                       HandlerMessageCallback messages);

/* Reads the template and its settings and hands the host an entry per
   object through entries, sending progress, verbose and error texts to
   messages. Does nothing when a callback is null. The answer is 0, or -1
   when the run could not start. */
LUMBRA_API int lumbraSourceHandler(HandlerBlock *block, void *unused1, HandlerEntryCallback entries, void *unused2,
                                   HandlerMessageCallback messages);

#ifdef __cplusplus
}
#endif
