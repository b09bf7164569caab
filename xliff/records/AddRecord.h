/* AddRecord.h - adding a record to the list, from a Rec_Info or from a front end's fields */
#pragma once

#include "Record.h"

namespace pellora {

/* Whether every text of fields is shorter than its field's capacity. When
   one is not, a line naming the text and the message goes to msgBuf:
   texts are never cut. */
bool textsFit(const Fields &fields, char *msgBuf);

/* AddRecord for fields: placed, numbered and linked as AddRecord says.
   Returns 1 with the final number in `number`, or 0 with the report
   lines in msgBuf and the list unchanged. */
int addRecordFields(const Fields &fields, int &number, char *msgBuf);

} // namespace pellora
