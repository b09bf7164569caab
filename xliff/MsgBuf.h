/* MsgBuf.h - appending report lines to the caller's message buffer */
#pragma once

#include <string_view>

namespace pellora {

/* Appends text; never writes past the buffer's registered size. Returns
   false when the text did not fit (the buffer then says so once). */
bool appendMsg(char *buf, std::string_view text);

/* Replaces the whole content of the buffer with text. */
bool replaceMsg(char *buf, std::string_view text);

} // namespace pellora
