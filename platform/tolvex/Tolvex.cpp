/* Tolvex.cpp - the registered tables, the sessions on them, and the exported operations */
#include "Tolvex.h"

#include "NumberedFormat.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct LMSessionRecord {
    std::string module;
};

namespace tolvex {
namespace {

/* A registered table, copied: the owner's table may go away with its
   module. */
struct Table {
    std::string version;
    std::string language;
    std::vector<std::optional<std::string>> texts; /* [0] stands for number 1 */
};

struct Registry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const Table>> tables;
    std::set<LMSessionRecord *> sessions;
    int startups = 0;
};

/* Made on first use and freed when the library is unloaded, after the
   modules that use it: a module's own unload may close its session after
   the process has begun to run its exit handlers, which destroy static
   objects. */
Registry *registryInstance = nullptr;

Registry &registry()
{
    if (!registryInstance)
        registryInstance = new Registry;
    return *registryInstance;
}

__attribute__((destructor)) void freeRegistry()
{
    if (!registryInstance)
        return;
    for (LMSessionRecord *session : registryInstance->sessions)
        delete session;
    delete registryInstance;
    registryInstance = nullptr;
}

/* Runs body; an exception becomes LM_NO_MEMORY. Nothing is thrown across
   the C boundary. */
template <class Body>
int guarded(Body &&body) noexcept
{
    try {
        return body();
    } catch (...) {
        return LM_NO_MEMORY;
    }
}

std::shared_ptr<const Table> tableOf(LMSession session)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    if (!session || !r.sessions.count(session))
        return nullptr;
    const auto found = r.tables.find(session->module);
    return found == r.tables.end() ? nullptr : found->second;
}

/* Copies text (and its zero) into buffer when it fits. */
int deliver(const std::string &text, size_t *length, char *buffer)
{
    const size_t room = *length;
    *length = text.size();
    if (text.size() + 1 > room || !buffer)
        return LM_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return LM_OK;
}

int requestMessage(LMSession session, int number, size_t *length, char *buffer)
{
    return guarded([&] {
        if (!length)
            return LM_BAD_ARGUMENT;
        const auto table = tableOf(session);
        if (!table)
            return LM_BAD_SESSION;
        if (number < 1 || static_cast<size_t>(number) > table->texts.size() || !table->texts[number - 1])
            return LM_NOT_FOUND;
        return deliver(*table->texts[number - 1], length, buffer);
    });
}

} // namespace
} // namespace tolvex

using namespace tolvex;

int LMRegisterBuiltInMsgTable(const char *moduleName, const BuiltInMessageTable *table)
{
    return guarded([&] {
        if (!moduleName || !table || !table->texts || table->count < 0 ||
            (table->moduleName && std::strcmp(table->moduleName, moduleName) != 0))
            return LM_BAD_ARGUMENT;
        auto copy = std::make_shared<Table>();
        copy->version = table->version ? table->version : "";
        copy->language.assign(table->language, strnlen(table->language, sizeof table->language));
        copy->texts.reserve(static_cast<size_t>(table->count));
        for (int32_t n = 1; n <= table->count; ++n) {
            const char *text = table->texts[n];
            copy->texts.push_back(text ? std::optional<std::string>(text) : std::nullopt);
        }
        Registry &r = registry();
        std::lock_guard<std::mutex> hold(r.lock);
        r.tables[moduleName] = std::move(copy);
        return LM_OK;
    });
}

int LMOpenSessionWithLangID(void *host, int langId, const char *moduleName, LMSession *session)
{
    return guarded([&] {
        if (!session)
            return LM_BAD_ARGUMENT;
        *session = nullptr;
        if (!moduleName)
            return LM_BAD_ARGUMENT;
        Registry &r = registry();
        std::lock_guard<std::mutex> hold(r.lock);
        if (!r.tables.count(moduleName))
            return LM_NOT_FOUND;
        /* Only built-in tables exist: every language reads the module's
           own. */
        auto record = std::make_unique<LMSessionRecord>();
        record->module = moduleName;
        r.sessions.insert(record.get());
        *session = record.release();
        return LM_OK;
    });
}

int LMRequestMessage(LMSession session, int number, size_t *length, char *buffer)
{
    return requestMessage(session, number, length, buffer);
}

int LMRequestUTF8Message(LMSession session, int number, size_t *length, char *buffer)
{
    /* Built-in tables are in English: their code page and UTF-8 agree. */
    return requestMessage(session, number, length, buffer);
}

int LMvFormatMessages(LMSession session, int flags, size_t *length, char *out, const char *format,
                      va_list args)
{
    return guarded([&] {
        if (!length || !format || flags != 0)
            return LM_BAD_ARGUMENT;
        if (!tableOf(session))
            return LM_BAD_SESSION;
        const NumberedFormat parsed(format);
        if (!parsed.ok())
            return LM_BAD_FORMAT;
        /* Read every argument once, in position order, as the kind the
           text gives it. */
        std::vector<Argument> values(parsed.kinds().size());
        va_list list;
        va_copy(list, args);
        for (size_t i = 0; i < values.size(); ++i) {
            values[i].kind = parsed.kinds()[i];
            if (values[i].kind == 's')
                values[i].text = va_arg(list, const char *);
            else
                values[i].number = va_arg(list, int);
        }
        va_end(list);
        std::string text;
        parsed.expand(values, text);
        return deliver(text, length, out);
    });
}

int LMDescribeFormatArguments(const char *format, char *kinds, size_t *count)
{
    return guarded([&] {
        if (!format || !count)
            return LM_BAD_ARGUMENT;
        const NumberedFormat parsed(format);
        if (!parsed.ok())
            return LM_BAD_FORMAT;
        const size_t room = kinds ? *count : 0;
        *count = parsed.kinds().size();
        if (parsed.kinds().size() > room)
            return LM_BUFFER_TOO_SMALL;
        if (!parsed.kinds().empty())
            std::memcpy(kinds, parsed.kinds().data(), parsed.kinds().size());
        return LM_OK;
    });
}

void LMCloseSession(LMSession session)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    if (session && r.sessions.erase(session))
        delete session;
}

int SAL_Startup(void *, int)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    ++r.startups;
    return LM_OK;
}

int SAL_Cleanup(void *)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    if (r.startups == 0)
        return LM_BAD_ARGUMENT;
    --r.startups;
    return LM_OK;
}
