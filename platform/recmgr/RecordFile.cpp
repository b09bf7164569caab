/* RecordFile.cpp - one database of the record manager: an SQLite file of records and their keys
 *
 * The file holds a table of its settings and one of records:
 *
 *   records(position, key_set, number, data)
 *     1  NULL  NULL  <identification record>
 *     2  0     7     <message 7 of set 0>
 *     3  0     7     <a second message 7 of set 0: after the first in key 4>
 *
 * position is the insertion (physical) order; an index on (key_set, number,
 * position) gives every key its order. Every statement is a constant with
 * bound values: nothing read from a file or a caller becomes SQL text.
 */
#include "RecordFile.h"

#include "FileCase.h"
#include "MdbLayout.h"
#include "RecMgr.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace recmgr {
namespace {

/* "MDB1": the files of this manager, told from any other SQLite file. */
constexpr int ApplicationId = 0x4D444231;
constexpr int FormatVersion = 1;
/* The shortest fixed part: the ten number slots end at byte 22. */
constexpr size_t ShortestFixedPart = mdb::numberOffset(RM_SET_COUNT);

const char *const Schema = R"sql(
PRAGMA application_id = 1296319025;
PRAGMA user_version = 1;
CREATE TABLE file(fixed_length INTEGER NOT NULL);
CREATE TABLE records(position INTEGER PRIMARY KEY, key_set INTEGER, number INTEGER,
                     data BLOB NOT NULL);
CREATE INDEX records_by_key ON records(key_set, number, position) WHERE key_set IS NOT NULL;
)sql";
static_assert(ApplicationId == 1296319025);

/* Every get selects these columns, in this order. */
#define RECORD_COLUMNS "SELECT position, key_set, number, length(data), data FROM records "

struct CloseDb {
    void operator()(sqlite3 *db) const noexcept { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

bool exec(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/* One integer from a statement that yields one row. */
bool queryInt(sqlite3 *db, const char *sql, sqlite3_int64 &value)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    const bool ok = sqlite3_step(s) == SQLITE_ROW;
    if (ok)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return ok;
}

bool pathExists(const std::string &name, bool &isRegular)
{
    struct stat st;
    if (::stat(name.c_str(), &st) != 0)
        return false;
    isRegular = S_ISREG(st.st_mode);
    return true;
}

/* The statement is reset (its row given up) when the holder goes. */
class Running {
public:
    explicit Running(sqlite3_stmt *s) : m_s(s) {}
    ~Running()
    {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    sqlite3_stmt *get() const { return m_s; }

private:
    sqlite3_stmt *m_s;
};

} // namespace

struct Statements {
    ~Statements()
    {
        for (sqlite3_stmt *s : all())
            sqlite3_finalize(s);
    }
    std::array<sqlite3_stmt *, 8> all() const
    {
        return {equal, greaterOrEqual, after, first, last, stepFirst, stepAfter, insert};
    }
    sqlite3_stmt *equal = nullptr;
    sqlite3_stmt *greaterOrEqual = nullptr;
    sqlite3_stmt *after = nullptr;
    sqlite3_stmt *first = nullptr;
    sqlite3_stmt *last = nullptr;
    sqlite3_stmt *stepFirst = nullptr;
    sqlite3_stmt *stepAfter = nullptr;
    sqlite3_stmt *insert = nullptr;
};

int RecordFile::create(const std::string &name, uint16_t fixedLength, bool replace)
{
    if (fixedLength < ShortestFixedPart)
        return RM_INVALID_RECORD_LENGTH;
    struct stat st;
    if (::stat(name.c_str(), &st) == 0) {
        if (!replace)
            return RM_FILE_EXISTS;
        /* An empty file (one made ready for the database, with the owner
           and permissions it is to have) is taken as it is; any other is
           replaced by a new file, so that whoever still reads it keeps
           reading the old one. */
        if (S_ISDIR(st.st_mode) || (st.st_size != 0 && ::unlink(name.c_str()) != 0))
            return RM_CREATE_IO_ERROR;
    }
    /* A journal left beside the name by a stopped run would be played
       back into the new file. */
    ::unlink((name + "-journal").c_str());
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    Db db(raw);
    bool made = rc == SQLITE_OK && exec(raw, "BEGIN") && exec(raw, Schema);
    if (made) {
        sqlite3_stmt *s = nullptr;
        made = sqlite3_prepare_v2(raw, "INSERT INTO file(fixed_length) VALUES(?1)", -1, &s,
                                  nullptr) == SQLITE_OK &&
               sqlite3_bind_int(s, 1, fixedLength) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    made = made && exec(raw, "COMMIT");
    if (made && sqlite3_close(db.release()) == SQLITE_OK)
        return RM_SUCCESS;
    db.reset();
    ::unlink(name.c_str());
    return RM_CREATE_IO_ERROR;
}

int RecordFile::open(const std::string &given, bool readOnly, std::unique_ptr<RecordFile> &out)
{
    std::string name = given;
    bool isRegular = false;
    if (!pathExists(name, isRegular)) {
        name = filecase::findIgnoringCase(given);
        if (name.empty() || !pathExists(name, isRegular))
            return RM_FILE_NOT_FOUND;
    }
    /* A directory, or a pipe or device that reading could block on. */
    if (!isRegular)
        return RM_IO_ERROR;

    std::unique_ptr<RecordFile> file(new RecordFile);
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(name.c_str(), &file->m_db, flags, nullptr) != SQLITE_OK)
        return RM_IO_ERROR;
    sqlite3_busy_timeout(file->m_db, 2000);
    file->m_readOnly = readOnly;
    sqlite3_int64 id = 0, version = 0, fixed = 0, any = 0;
    if (!queryInt(file->m_db, "PRAGMA application_id", id) || id != ApplicationId ||
        !queryInt(file->m_db, "PRAGMA user_version", version) || version != FormatVersion ||
        !queryInt(file->m_db, "SELECT fixed_length FROM file", fixed) ||
        fixed < static_cast<sqlite3_int64>(ShortestFixedPart) ||
        !queryInt(file->m_db, "SELECT EXISTS(SELECT 1 FROM records)", any) ||
        file->prepare() != RM_SUCCESS)
        return RM_IO_ERROR;
    file->m_fixedLength = static_cast<size_t>(fixed);
    file->m_empty = any == 0;
    /* A file opened for reading is read in one transaction: its lock is
       taken once, not again for every record (which cost a quarter of a
       conversion's time), and every read sees the file as it was. */
    if (readOnly) {
        if (!exec(file->m_db, "BEGIN"))
            return RM_IO_ERROR;
        file->m_inTransaction = true;
    }
    out = std::move(file);
    return RM_SUCCESS;
}

int RecordFile::prepare()
{
    m_statements = std::make_unique<Statements>();
    Statements &s = *m_statements;
    const struct {
        sqlite3_stmt **statement;
        const char *sql;
    } all[] = {
        {&s.equal, RECORD_COLUMNS "WHERE key_set = ?1 AND number = ?2 ORDER BY number, position LIMIT 1"},
        {&s.greaterOrEqual,
         RECORD_COLUMNS "WHERE key_set = ?1 AND number >= ?2 ORDER BY number, position LIMIT 1"},
        {&s.after, RECORD_COLUMNS "WHERE key_set = ?1 AND (number, position) > (?2, ?3) "
                                  "ORDER BY number, position LIMIT 1"},
        {&s.first, RECORD_COLUMNS "WHERE key_set = ?1 ORDER BY number, position LIMIT 1"},
        {&s.last, RECORD_COLUMNS "WHERE key_set = ?1 ORDER BY number DESC, position DESC LIMIT 1"},
        {&s.stepFirst, RECORD_COLUMNS "ORDER BY position LIMIT 1"},
        {&s.stepAfter, RECORD_COLUMNS "WHERE position > ?3 ORDER BY position LIMIT 1"},
        {&s.insert, "INSERT INTO records(key_set, number, data) VALUES(?1, ?2, ?3)"},
    };
    for (const auto &one : all)
        if (sqlite3_prepare_v3(m_db, one.sql, -1, SQLITE_PREPARE_PERSISTENT, one.statement,
                               nullptr) != SQLITE_OK)
            return RM_IO_ERROR;
    return RM_SUCCESS;
}

RecordFile::~RecordFile()
{
    if (m_inTransaction)
        exec(m_db, "ROLLBACK");
    m_statements.reset();
    sqlite3_close(m_db);
}

int RecordFile::close()
{
    int status = RM_SUCCESS;
    if (m_inTransaction) {
        if (!exec(m_db, "COMMIT")) {
            exec(m_db, "ROLLBACK");
            status = RM_IO_ERROR;
        }
        m_inTransaction = false;
    }
    m_statements.reset();
    if (sqlite3_close(m_db) != SQLITE_OK)
        status = RM_IO_ERROR;
    m_db = nullptr;
    return status;
}

int RecordFile::insert(const unsigned char *data, size_t length, Found &found)
{
    if (m_readOnly)
        return RM_ACCESS_DENIED;
    if (!data || length < m_fixedLength || length > RM_MAX_RECORD_LENGTH)
        return RM_DATA_BUFFER_LENGTH;
    found = Found{};
    if (!m_empty) {
        found.set = mdb::int16At(data + mdb::SetOffset);
        if (found.set < 0 || found.set >= RM_SET_COUNT)
            return RM_INVALID_KEY_NUMBER;
        found.number = mdb::uint16At(data + mdb::numberOffset(found.set));
    }
    if (!m_inTransaction) {
        if (!exec(m_db, "BEGIN"))
            return RM_IO_ERROR;
        m_inTransaction = true;
    }
    Running run(m_statements->insert);
    sqlite3_stmt *s = run.get();
    if (found.set >= 0) {
        sqlite3_bind_int(s, 1, found.set);
        sqlite3_bind_int(s, 2, found.number);
    }
    if (sqlite3_bind_blob(s, 3, data, static_cast<int>(length), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_DONE)
        return RM_IO_ERROR;
    found.position = sqlite3_last_insert_rowid(m_db);
    found.length = found.copied = length;
    m_empty = false;
    return RM_SUCCESS;
}

int RecordFile::find(Seek seek, int set, uint16_t number, int64_t position, unsigned char *data,
                     size_t capacity, Found &found)
{
    const Statements &st = *m_statements;
    sqlite3_stmt *s = nullptr;
    switch (seek) {
    case Seek::Equal: s = st.equal; break;
    case Seek::GreaterOrEqual: s = st.greaterOrEqual; break;
    case Seek::After: s = st.after; break;
    case Seek::First: s = st.first; break;
    case Seek::Last: s = st.last; break;
    case Seek::StepFirst: s = st.stepFirst; break;
    case Seek::StepAfter: s = st.stepAfter; break;
    }
    Running run(s);
    const bool byKey = seek != Seek::StepFirst && seek != Seek::StepAfter;
    if (byKey)
        sqlite3_bind_int(s, 1, set);
    if (seek == Seek::Equal || seek == Seek::GreaterOrEqual || seek == Seek::After)
        sqlite3_bind_int(s, 2, number);
    if (seek == Seek::After || seek == Seek::StepAfter)
        sqlite3_bind_int64(s, 3, position);

    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        return seek == Seek::Equal ? RM_KEY_NOT_FOUND : RM_END_OF_FILE;
    if (rc != SQLITE_ROW)
        return RM_IO_ERROR;
    found = Found{};
    found.position = sqlite3_column_int64(s, 0);
    found.set = sqlite3_column_type(s, 1) == SQLITE_NULL ? -1 : sqlite3_column_int(s, 1);
    found.number = static_cast<uint16_t>(sqlite3_column_int(s, 2));
    found.length = static_cast<size_t>(sqlite3_column_int64(s, 3));
    if (data && capacity > 0 && found.length > 0) {
        const void *blob = sqlite3_column_blob(s, 4);
        if (!blob)
            return RM_IO_ERROR;
        found.copied = found.length < capacity ? found.length : capacity;
        std::memcpy(data, blob, found.copied);
    }
    return RM_SUCCESS;
}

} // namespace recmgr
