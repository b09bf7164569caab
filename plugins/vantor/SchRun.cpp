/* SchRun.cpp - a handler run: records read, classified, parsed and handed over, with the check-only counts */
#include "SchReader.h"
#include "SchRecords.h"
#include "SchValues.h"

#include <new>

namespace vantor {

namespace {

enum class RecordKind { Change, Attribute };

bool allComments(std::string_view text)
{
    for (size_t from = 0; from < text.size();)
        if (nextLine(text, from).substr(0, 1) != "#")
            return false;
    return true;
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

/* A change record begins with '#' or has a ':' in its first line before
   any '='; a first line of digits alone is dropped before a change
   record; anything else is an attribute record. body is set to where the
   record's lines begin. */
RecordKind classify(std::string_view text, size_t &body)
{
    body = 0;
    if (!text.empty() && text[0] == '#')
        return RecordKind::Change;
    const size_t lineEnd = std::min(text.find('\n'), text.size());
    const size_t colon = text.find(':');
    const size_t equals = std::min(text.find('='), text.size());
    if (colon != std::string_view::npos && colon < lineEnd && colon < equals)
        return RecordKind::Change;
    if (allDigits(text.substr(0, lineEnd))) {
        body = std::min(lineEnd + 1, text.size());
        return RecordKind::Change;
    }
    return RecordKind::Attribute;
}

/* What a change record does to the run status: the abort flag, and the
   counts and progress of a check-only run. */
int keepRunStatus(VantorState &state, int status)
{
    RunStatus *run = state.status;
    if (!run)
        return status;
    if (run->abort)
        status = -1;
    if (state.switches.checkOnly) {
        ++run->recordCount;
        if (run->recordCount % 100 == 0) {
            run->progress = 1;
            if (run->recordCount % 1000 == 0)
                state.say(MessageInformation, MsgRecordsProcessed, static_cast<int>(run->recordCount));
            else
                state.say(MessageInformation, MsgProgressDot);
        }
        if (status != 0)
            ++run->errorCount;
    }
    return status;
}

} // namespace

int processRecord(VantorState &state, std::string_view text)
{
    const bool counted = !allComments(text);
    if (counted)
        ++state.countedRecords;
    size_t body = 0;
    const RecordKind kind = classify(text, body);
    ++state.recordNumber;
    ParsedRecord record;
    if (kind == RecordKind::Attribute) {
        parseAttributeRecord(state, text, record);
        const int status = record.status != 0 ? record.status : handOver(state, record);
        return status == -64 ? 0 : status;
    }
    try {
        parseChangeRecord(state, text.substr(body), counted && state.countedRecords == 1, record);
    } catch (const std::bad_alloc &) {
        state.say(MessageError, MsgNoMemory);
        record.status = -1;
    }
    if (record.empty && record.status == 0)
        return 0;
    int status = record.status;
    if (status == 0 && !record.skipped)
        status = handOver(state, record);
    if (status == -64) /* the host kept the entry */
        status = 0;
    return keepRunStatus(state, status);
}

} // namespace vantor
