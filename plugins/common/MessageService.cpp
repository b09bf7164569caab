/* MessageService.cpp - fetching, checking and formatting a handler's messages through Tolvex */
#include "MessageService.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plugins {

namespace {

// Sent with MessageError whenever a message cannot be fetched, fails the argument check, or cannot
// be formatted; tableProblem is its only sender.
const char TooLongText[] =
    "Problem with the message table.  Either the Message is too long or Tarnex is not installed properly\n";

// Lets unique_ptr give a malloc'd buffer back with free, as the oversized output in emit needs.
struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

} // namespace

// Packs the arguments into a va_list so the variadic LMvFormatMessages can be called;
// Format<Args...>::call reaches it through std::apply, with each argument first passed through
// passArg.
int formatWithArguments(LMSession session, size_t *length, char *out, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = LMvFormatMessages(session, 0, length, out, format, args);
    va_end(args);
    return result;
}

MessageService::MessageService(const BuiltInMessageTable &table, int genericMessage, const char *nullMessageText)
    : m_table(table), m_genericMessage(genericMessage), m_nullMessageText(nullMessageText)
{
}

// Any session from an earlier call is closed first, so a repeated call leaves only the new one
// open; the table is registered under its module name before a session is opened on that name. An
// exception from either call becomes LM_NO_MEMORY, since the function is noexcept.
int MessageService::LangManInit(void *host, int langId) noexcept
{
    try {
        CloseSession();
        LMRegisterBuiltInMsgTable(m_table.moduleName, &m_table);
        return LMOpenSessionWithLangID(host, langId, m_table.moduleName, &m_session);
    } catch (...) {
        return LM_NO_MEMORY;
    }
}

// Clearing m_session makes a second call do nothing and makes hasSession answer false.
void MessageService::CloseSession()
{
    if (m_session) {
        LMCloseSession(m_session);
        m_session = nullptr;
    }
}

bool MessageService::RequestMessageText(int number, char *buffer) const
{
    // length starts at DescriptionSize, the size the caller's buffer must have; on any answer but
    // LM_OK the buffer is emptied, so callers can print it either way.
    size_t length = DescriptionSize;
    if (LMRequestMessage(m_session, number, &length, buffer) == LM_OK)
        return true;
    buffer[0] = '\0';
    return false;
}

void MessageService::tableProblem(HandlerMessageCallback callback) const
{
    if (callback)
        callback(MessageError, TooLongText);
}

// Only a prefix of kinds is required: with kinds "ds", a text naming nothing, %d, or %d then %s
// passes, while one naming %s first or three arguments fails.
bool MessageService::fetchChecked(int number, char *format, std::string_view kinds) const
{
    size_t length = MessageBufferSize;
    if (LMRequestUTF8Message(m_session, number, &length, format) != LM_OK)
        return false;
    /* The text may name fewer arguments than are given, never more, and
       each as the kind it is given. */
    char wanted[LM_MAX_ARGUMENTS];
    // count goes in as the room in wanted and comes back as the number of conversions found.
    size_t count = sizeof wanted;
    if (LMDescribeFormatArguments(format, wanted, &count) != LM_OK || count > kinds.size())
        return false;
    return std::string_view(wanted, count) == kinds.substr(0, count);
}

void MessageService::emit(int code, int number, HandlerMessageCallback callback, std::string_view kinds,
                          FormatCall call, const void *values) const
{
    if (!callback)
        return;
    // Zero-filled so both buffers hold an empty string before anything is written.
    char format[MessageBufferSize] = {};
    char output[MessageBufferSize] = {};
    // Message 0 is sent unformatted, so kinds and values go unused; if even the generic message
    // cannot be fetched, m_nullMessageText goes out with MessageError instead of code.
    if (number == 0) {
        size_t length = sizeof format;
        if (LMRequestMessage(m_session, m_genericMessage, &length, format) != LM_OK)
            callback(MessageError, m_nullMessageText);
        else
            callback(code, format);
        return;
    }
    if (!fetchChecked(number, format, kinds)) {
        tableProblem(callback);
        return;
    }
    size_t length = sizeof output;
    int result = call(values, m_session, &length, output, format);
    // length is then read as the size needed, so one byte more is allocated for the terminator and
    // the call is repeated; a failed allocation or second call ends as LM_NO_MEMORY and so as the
    // table problem.
    if (result == LM_BUFFER_TOO_SMALL) {
        /* A long argument (a whole line of the input) is sent whole. */
        const size_t size = length + 1;
        std::unique_ptr<char, FreeDeleter> large(static_cast<char *>(std::malloc(size)));
        length = size;
        if (large && call(values, m_session, &length, large.get(), format) == LM_OK) {
            callback(code, large.get());
            return;
        }
        result = LM_NO_MEMORY;
    }
    if (result != LM_OK)
        tableProblem(callback);
    else
        callback(code, output);
}

// The same check as emit, but the text stays in the caller's buffer: message 0 gets no special
// case and there is no retry with a larger buffer, so a result longer than MessageBufferSize is a
// failure.
bool MessageService::formatInto(char *buffer, int number, HandlerMessageCallback callback, std::string_view kinds,
                                FormatCall call, const void *values) const
{
    char format[MessageBufferSize] = {};
    size_t length = MessageBufferSize;
    if (fetchChecked(number, format, kinds) && call(values, m_session, &length, buffer, format) == LM_OK)
        return true;
    buffer[0] = '\0';
    tableProblem(callback);
    return false;
}

} // namespace plugins
