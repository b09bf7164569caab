/* MessageService.h - a handler's numbered messages: its table registered with Tolvex, fetched, formatted, sent */
#pragma once

#include "HandlerInterface.h"
#include "Tolvex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

namespace plugins {

/* Sizes of the buffers messages are fetched and formatted into. */
constexpr size_t MessageBufferSize = 1024;
constexpr size_t DescriptionSize = 512;

/* The kind of an argument as LMDescribeFormatArguments names it. */
constexpr char kindOf(int) { return 'd'; }
constexpr char kindOf(unsigned) { return 'd'; }
constexpr char kindOf(char) { return 'c'; }
constexpr char kindOf(const char *) { return 's'; }
constexpr char kindOf(char *) { return 's'; }
inline char kindOf(const std::string &) { return 's'; }

/* The value passed through the variable argument list for an argument. */
inline int passArg(int v) { return v; }
inline int passArg(unsigned v) { return static_cast<int>(v); }
inline int passArg(char v) { return static_cast<unsigned char>(v); }
inline const char *passArg(const char *v) { return v; }
inline const char *passArg(const std::string &v) { return v.c_str(); }

/* Formats a text through LMvFormatMessages with the arguments as listed. */
int formatWithArguments(LMSession session, size_t *length, char *out, const char *format, ...);

/* One handler's messages. The table is static in the handler; the
   service keeps the session opened on it. Every text is checked before it
   is formatted: a text whose conversions do not take the kinds of the
   arguments given is not formatted but refused, as a failure of the
   message table. */
class MessageService {
public:
    /* genericMessage: the number message 0 stands for; nullMessageText:
       what is sent when that message cannot be fetched. */
    MessageService(const BuiltInMessageTable &table, int genericMessage, const char *nullMessageText);

    /* Registers the table and opens the session; answers what
       LMOpenSessionWithLangID answers (LM_NO_MEMORY when memory ran
       out). Throws nothing. */
    int LangManInit(void *host, int langId) noexcept;
    /* Closes the session when one is open. */
    void CloseSession();
    bool hasSession() const { return m_session != nullptr; }

    /* Sends message number (0: the generic message, unformatted) to
       callback with code, formatted with args (int, char, strings). A text
       that cannot be fetched or formatted is replaced by the table problem
       text, sent with code -1. Nothing is sent without a callback. */
    template <typename... Args>
    void EmitMessage(int code, int number, HandlerMessageCallback callback, const Args &...args) const
    {
        const char kinds[] = {kindOf(args)..., '\0'};
        const std::tuple<const Args &...> values(args...);
        emit(code, number, callback, {kinds, sizeof...(Args)}, &Format<Args...>::call, &values);
    }

    /* Formats message number into buffer (MessageBufferSize bytes) without
       sending it. A failure leaves buffer empty and is reported to callback
       as EmitMessage does, or is silent when callback is null. */
    template <typename... Args>
    bool FormatMessageInto(char *buffer, int number, HandlerMessageCallback callback, const Args &...args) const
    {
        const char kinds[] = {kindOf(args)..., '\0'};
        const std::tuple<const Args &...> values(args...);
        return formatInto(buffer, number, callback, {kinds, sizeof...(Args)}, &Format<Args...>::call, &values);
    }

    /* Copies the unformatted text of message number into buffer
       (DescriptionSize bytes). Answers false, with buffer empty, when it
       cannot. */
    bool RequestMessageText(int number, char *buffer) const;

private:
    using FormatCall = int (*)(const void *values, LMSession session, size_t *length, char *out,
                               const char *format);

    template <typename... Args>
    struct Format {
        static int call(const void *values, LMSession session, size_t *length, char *out, const char *format)
        {
            return std::apply(
                [&](const Args &...a) { return formatWithArguments(session, length, out, format, passArg(a)...); },
                *static_cast<const std::tuple<const Args &...> *>(values));
        }
    };

    void emit(int code, int number, HandlerMessageCallback callback, std::string_view kinds, FormatCall call,
              const void *values) const;
    bool formatInto(char *buffer, int number, HandlerMessageCallback callback, std::string_view kinds,
                    FormatCall call, const void *values) const;
    /* Fetches message number (UTF-8) into format and checks its
       conversions against kinds. */
    bool fetchChecked(int number, char *format, std::string_view kinds) const;
    void tableProblem(HandlerMessageCallback callback) const;

    const BuiltInMessageTable &m_table;
    int m_genericMessage;
    const char *m_nullMessageText;
    LMSession m_session = nullptr;
};

} // namespace plugins
