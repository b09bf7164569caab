/* MdbTool.cpp - mdbtool: message databases built from a record export, exported again, listed
 *
 *   mdbtool load DB.mdb EXPORT    a new database from an export (the identification record first)
 *   mdbtool save DB.mdb EXPORT    the database's records as an export, in physical order
 *   mdbtool list DB.mdb           one line per record, for people
 */
#include "ExportFormat.h"
#include "FileReplacement.h"
#include "MdbLayout.h"
#include "ProgramInfo.h"
#include "RecMgr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Printed on standard output for --help, and on standard error when the command line fits no form.
const char Usage[] = "Usage:  mdbtool load DB.mdb EXPORT\n"
                     "        mdbtool save DB.mdb EXPORT\n"
                     "        mdbtool list DB.mdb\n";

void printUsage() { std::fputs(Usage, stdout); }

void complain(const std::string &line) { std::fprintf(stderr, "mdbtool: %s\n", line.c_str()); }

/* The words for a status of opening or reading a database. */
std::string statusText(int status)
{
    // Only the two statuses with known meaning get words; any other status is reported by its
    // number.
    switch (status) {
    case RM_FILE_NOT_FOUND: return "no such file";
    case RM_IO_ERROR: return "not a message database, or it cannot be read";
    default: return "the record manager answered status " + std::to_string(status);
    }
}

/* An open database, closed when it goes (without a word: a caller that
   must know how the close went calls close()). */
class Database {
public:
    // A zeroed block carries no mark, so the record manager does not take it for an open file
    // before the first open.
    Database() { std::memset(m_block, 0, sizeof m_block); }
    ~Database() { close(); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    int open(const std::string &name, int mode)
    {
        // m_open is set only on success. The status returned is the one call() stored in m_status.
        m_open = call(RM_OPEN, nullptr, nullptr, name.c_str(), static_cast<int8_t>(mode)) == RM_SUCCESS;
        return m_status;
    }
    int close()
    {
        if (!m_open)
            return RM_SUCCESS;
        // The flag is cleared before the call, so a close that failed is not tried again by the
        // destructor.
        m_open = false;
        return call(RM_CLOSE, nullptr, nullptr, nullptr, 0);
    }
    int call(int operation, void *data, uint32_t *length, const void *key, int8_t keyNumber)
    {
        // The key length is always passed as 0. The key pointer loses its const only because the C
        // entry takes a plain pointer.
        m_status = RecMgrCall(static_cast<uint16_t>(operation), m_block, data, length,
                              const_cast<void *>(key), 0, keyNumber);
        return m_status;
    }

private:
    // Opaque to this class: the record manager writes into it what finds the open file on later
    // calls.
    unsigned char m_block[RM_POSITION_BLOCK_SIZE];
    bool m_open = false;
    int m_status = RM_SUCCESS;
};

int load(const std::string &dbName, const std::string &exportName)
{
    // The file is opened in binary mode, so the CR LF that end records and the 0x1A end mark reach
    // the reader unchanged.
    std::ifstream in(exportName, std::ios::binary);
    if (!in) {
        complain("cannot read " + exportName + ": " + std::strerror(errno));
        return 1;
    }
    /* The database is built beside dbName and takes its place only when
       complete. */
    platform::FileReplacement out(dbName);
    if (!out.create()) {
        // The name shown assumes create()'s default suffix, which is the one used here.
        complain("cannot create " + out.target() + "_NEW: " + out.errorText());
        return 1;
    }
    const std::string building = out.tempPath();
    RecMgrFileSpec spec{static_cast<uint16_t>(mdb::FixedPartSize)};
    uint32_t specLength = sizeof spec;
    // Creation takes no position block. The new file's name goes in the key buffer and the spec
    // (fixed length 67) in the data buffer.
    int status = RecMgrCall(RM_CREATE, nullptr, &spec, &specLength, const_cast<char *>(building.c_str()), 0, 0);
    // db is declared after out, so on an early return it is closed before out's destructor removes
    // the unfinished temporary file.
    Database db;
    if (status == RM_SUCCESS)
        status = db.open(building, RM_MODE_NORMAL);
    if (status != RM_SUCCESS) {
        complain("cannot create " + building + " (status " + std::to_string(status) + ")");
        return 1;
    }
    // Records longer than the record manager can take are rejected by the reader, before any
    // insert.
    mdbexport::ExportReader reader(*in.rdbuf(), RM_MAX_RECORD_LENGTH);
    std::string record;
    long count = 0;
    for (;;) {
        const auto result = reader.next(record);
        if (result == mdbexport::ExportReader::Result::End)
            break;
        const std::string where = exportName + ": record " + std::to_string(reader.recordNumber()) +
                                  " at byte offset ";
        if (result == mdbexport::ExportReader::Result::Fault) {
            complain(where + std::to_string(reader.faultOffset()) + ": " + reader.fault());
            return 1;
        }
        // The length goes by pointer, as the call interface requires, though the insert only reads
        // it.
        uint32_t length = static_cast<uint32_t>(record.size());
        status = db.call(RM_INSERT, record.data(), &length, nullptr, 0);
        if (status != RM_SUCCESS) {
            std::string why;
            if (status == RM_DATA_BUFFER_LENGTH)
                why = "the record has " + std::to_string(record.size()) + " bytes, fewer than the " +
                      std::to_string(mdb::FixedPartSize) + " of its fixed part";
            else if (status == RM_INVALID_KEY_NUMBER)
                why = "its set " +
                      std::to_string(mdb::int16At(reinterpret_cast<const unsigned char *>(record.data()))) +
                      " is none of the sets 0 to 9";
            else
                why = "the record manager answered status " + std::to_string(status);
            complain(where + std::to_string(reader.recordOffset()) + ": " + why);
            return 1;
        }
        ++count;
    }
    // The close is checked here rather than left to the destructor, because its status decides
    // whether the built file is complete before it replaces dbName.
    status = db.close();
    if (status != RM_SUCCESS) {
        complain("cannot write " + building + " (status " + std::to_string(status) + ")");
        return 1;
    }
    // No backup suffix is passed, so the old database is replaced without a second name kept.
    if (!out.commit()) {
        complain("cannot put " + building + " in the place of " + out.target() + ": " + out.errorText());
        return 1;
    }
    std::printf("%s: %ld records loaded.\n", dbName.c_str(), count);
    return 0;
}

/* Walks the records in physical order; each is handed to take. */
template <class Take>
bool eachRecord(const std::string &dbName, Take take)
{
    Database db;
    if (int status = db.open(dbName, RM_MODE_READ_ONLY); status != RM_SUCCESS) {
        complain(dbName + ": " + statusText(status));
        return false;
    }
    // A buffer of the largest record length. A longer record would come back as a status other
    // than success and end the walk with a complaint.
    std::vector<unsigned char> buffer(RM_MAX_RECORD_LENGTH);
    long number = 0;
    // The first call steps to the first record and every later one to the next, from the current
    // record the previous step left.
    for (int operation = RM_STEP_FIRST;; operation = RM_STEP_NEXT) {
        uint32_t length = static_cast<uint32_t>(buffer.size());
        const int status = db.call(operation, buffer.data(), &length, nullptr, 0);
        // End of file is success, so an empty database yields no calls to take and still counts as
        // read.
        if (status == RM_END_OF_FILE)
            return true;
        if (status != RM_SUCCESS) {
            complain(dbName + ": record " + std::to_string(number + 1) + ": " + statusText(status));
            return false;
        }
        // Numbers start at 1. A take that answers false stops the walk, and eachRecord then
        // answers false.
        if (!take(++number, std::string_view(reinterpret_cast<const char *>(buffer.data()), length)))
            return false;
    }
}

int save(const std::string &dbName, const std::string &exportName)
{
    /* The export is written beside exportName and takes its place only
       when complete. */
    platform::FileReplacement out(exportName);
    if (!out.create()) {
        complain("cannot write " + out.target() + "_NEW: " + out.errorText());
        return 1;
    }
    const std::string writing = out.tempPath();
    // Records gather here and go to the file in pieces of at least 1 MiB (1 << 20 = 1048576 bytes)
    // and once more at the end.
    std::string pending;
    bool written = true;
    auto flush = [&] {
        // The loop stops at the first failed write. written then stays false, so every later flush
        // writes nothing and answers false.
        for (size_t at = 0; written && at < pending.size();) {
            const ssize_t n = ::write(out.fd(), pending.data() + at, pending.size() - at);
            // An interrupted write is retried at the same offset.
            if (n < 0 && errno == EINTR)
                continue;
            written = n > 0;
            at += n > 0 ? static_cast<size_t>(n) : 0;
        }
        pending.clear();
        return written;
    };
    const bool read = eachRecord(dbName, [&](long, std::string_view record) {
        mdbexport::appendRecord(pending, record);
        // flush runs only once pending has reached 1 MiB. Its false stops the walk, and the export
        // is left unfinished.
        return pending.size() < (1 << 20) || flush();
    });
    // eachRecord has already complained. out, dropped uncommitted, removes the partly written
    // temporary file.
    if (!read)
        return 1;
    // The end mark follows the last record and goes out with the final flush.
    pending += mdbexport::EndMark;
    if (!flush() || !out.commit()) {
        // written tells which step failed: a write, whose errno is reported, or commit(), whose
        // own error is.
        complain("cannot write " + writing + ": " +
                 (written ? out.errorText() : std::string(std::strerror(errno))));
        return 1;
    }
    return 0;
}

/* A text as people can read it: quoted, with C escapes for what does not print. */
std::string shown(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            // A control or non-ASCII byte becomes four characters. A tab (0x09) shows as \x09 and
            // a byte 0xE9 as \xE9.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

/* The zero-ended string at offset within the record; ended says whether
   its terminator is there. */
std::string_view stringAt(std::string_view record, size_t offset, size_t width, bool &ended)
{
    // A record too short to reach the field gives an empty string counted as ended, so no "no
    // terminating zero" note is printed for it.
    if (offset >= record.size()) {
        ended = true;
        return {};
    }
    // substr keeps only what remains. A field that runs past the record's end is cut there, and
    // npos as the width means "to the end".
    const std::string_view rest = record.substr(offset, width);
    const size_t end = rest.find('\0');
    // ended is false when no zero lies within the field's width.
    ended = end != rest.npos;
    return rest.substr(0, ended ? end : rest.size());
}

void listIdRecord(std::string_view record)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(record.data());
    bool ended;
    // The language is printed as 0 when the record ends before its two bytes. The ended flags are
    // not used for this record.
    std::printf("identification: module %s, language %d, version %s, Tran %s, options %s\n",
                shown(stringAt(record, mdb::IdModuleOffset, mdb::IdModuleSize, ended)).c_str(),
                record.size() >= mdb::IdLanguageOffset + 2 ? mdb::int16At(bytes + mdb::IdLanguageOffset) : 0,
                shown(stringAt(record, mdb::IdVersionOffset, mdb::IdVersionSize, ended)).c_str(),
                shown(stringAt(record, mdb::IdTranOffset, mdb::IdTranSize, ended)).c_str(),
                shown(stringAt(record, mdb::IdOptionsOffset, mdb::IdOptionsSize, ended)).c_str());
    // The column heads for the message lines that follow.
    std::printf("%5s %7s %-7s %-13s %s\n", "set", "number", "flags", "source file", "text");
}

void listMessage(std::string_view record)
{
    if (record.size() < mdb::FixedPartSize) {
        std::printf("(a record of %zu bytes, shorter than the %zu of a message's fixed part)\n",
                    record.size(), mdb::FixedPartSize);
        return;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(record.data());
    const int set = mdb::int16At(bytes + mdb::SetOffset);
    // The number is read only for sets 0 to 9. For set 3 its slot lies at 2 + 2 * 3 = 8. Any other
    // set shows number 0.
    const int number = set >= 0 && set < mdb::SetCount ? mdb::int16At(bytes + mdb::numberOffset(set)) : 0;
    const int flags = mdb::uint16At(bytes + mdb::FlagsOffset);
    bool ended;
    const std::string_view source = stringAt(record, mdb::SourceFileOffset, mdb::SourceFileSize, ended);
    // With the short-text flag the text is the 24-byte field at 43. Otherwise it runs from 67 to
    // the first zero or the record's end.
    const std::string_view text =
        (flags & mdb::FlagShortText) ? stringAt(record, mdb::ShortTextOffset, mdb::ShortTextSize, ended)
                                     : stringAt(record, mdb::VariablePartOffset, std::string_view::npos, ended);
    std::printf("%5d %7d 0x%04X  %-13s %s%s\n", set, number, flags, std::string(source).c_str(),
                shown(text).c_str(), ended ? "" : " (no terminating zero)");
}

int list(const std::string &dbName)
{
    return eachRecord(dbName,
                      [](long number, std::string_view record) {
                          // The first record in physical order is taken as the identification
                          // record and every later one as a message.
                          if (number == 1)
                              listIdRecord(record);
                          else
                              listMessage(record);
                          return true;
                      })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // --version and --help are answered before the command is looked at, whatever arguments
    // follow.
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "mdbtool", printUsage); answered >= 0)
        return answered;
    const std::string command = argc > 1 ? argv[1] : "";
    int result;
    // Each command needs its exact count of arguments. Any other count falls to the usage text.
    if (command == "load" && argc == 4)
        result = load(argv[2], argv[3]);
    else if (command == "save" && argc == 4)
        result = save(argv[2], argv[3]);
    else if (command == "list" && argc == 3)
        result = list(argv[2]);
    else {
        std::fputs(Usage, stderr);
        return 1;
    }
    // A failed flush of standard output turns only a success into failure. A command that already
    // failed keeps its own complaint.
    if (std::fflush(stdout) != 0 && result == 0) {
        complain(std::string("cannot write the output: ") + std::strerror(errno));
        return 1;
    }
    return result;
}
