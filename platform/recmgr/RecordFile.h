/* RecordFile.h - one database of the record manager: an SQLite file of records and their keys */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace recmgr {

/* A record found by a get or a step: where it lies and what was copied. */
struct Found {
    int64_t position = 0; /* physical order: the insertion order */
    int set = -1;         /* -1: the identification record */
    uint16_t number = 0;
    size_t length = 0; /* the whole record's length */
    size_t copied = 0; /* the bytes copied into the caller's buffer */
};

enum class Seek { Equal, GreaterOrEqual, After, First, Last, StepFirst, StepAfter };

/* The statements a file uses, prepared once when it is opened. */
struct Statements;

/* All operations return a record manager status (RecMgr.h). */
class RecordFile {
public:
    /* Makes an empty database; replace = false answers RM_FILE_EXISTS when
       the file is there. */
    static int create(const std::string &name, uint16_t fixedLength, bool replace);
    static int open(const std::string &name, bool readOnly, std::unique_ptr<RecordFile> &out);

    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    /* Keeps the records inserted since the open and closes the file. */
    int close();

    int insert(const unsigned char *data, size_t length, Found &found);

    /* Finds a record: by key (set, the number for Equal and GreaterOrEqual,
       number and position of the current record for After) or in physical
       order (position of the current record for StepAfter). Copies up to
       capacity bytes of it to data unless data is null. */
    int find(Seek seek, int set, uint16_t number, int64_t position, unsigned char *data,
             size_t capacity, Found &found);

private:
    RecordFile() = default;
    int prepare();

    sqlite3 *m_db = nullptr;
    std::unique_ptr<Statements> m_statements;
    bool m_readOnly = true;
    bool m_inTransaction = false;
    bool m_empty = true;
    size_t m_fixedLength = 0;
};

} // namespace recmgr
