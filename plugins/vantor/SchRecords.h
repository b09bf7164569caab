/* SchRecords.h - the two kinds of SCH record, parsed into what goes to the host */
#pragma once

#include "ModList.h"
#include "VantorState.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

enum class Operation { Unknown, Modify, Add, Rename, Delete };

/* A parsed record. status is 0 or the record's failure (89; -1 stops the
   run); a record that is empty (no lines, or a version line alone) or
   skipped (replica lines) makes no entry. */
struct ParsedRecord {
    int status = 0;
    bool empty = false;
    bool skipped = false;
    Operation operation = Operation::Unknown;
    std::optional<std::string> dn;
    plugins::ModList mods;
    std::optional<std::string> newRdn;
    bool deleteOldRdn = true;
    std::optional<std::string> newSuperior;
};

/* Parses a change record (LDIF-like "type: value" lines). firstCounted
   tells whether the record is the first that counts for the version
   rule. Messages about its lines are sent on the way. */
void parseChangeRecord(VantorState &state, std::string_view text, bool firstCounted, ParsedRecord &record);

/* Parses an attribute record: a dn line, then "attr=value", "+attr=value"
   (add) or "-attr" (delete) lines; a line ending in a backslash goes on
   on the next. The operation is Add with "a", else Modify. */
void parseAttributeRecord(VantorState &state, std::string_view text, ParsedRecord &record);

/* Hands a parsed record's entry to the host (or counts it in a check-only
   run), with its verbose messages, and answers the record's status. */
int handOver(VantorState &state, ParsedRecord &record);

/* Runs one record: classifies and parses it, hands its entry over and
   keeps the run status. Answers the record's status. */
int processRecord(VantorState &state, std::string_view record);

} // namespace vantor
