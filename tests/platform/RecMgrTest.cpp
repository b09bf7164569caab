/* RecMgrTest.cpp - the record manager: key order, duplicates, positioning, statuses */
#include "MdbFiles.h"
#include "RecMgr.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

using mdb_files::Message;
using test_files::ScratchDir;

/* A position block and the calls on it. */
class File {
public:
    // The position block must start zeroed, so that close on a File never opened returns
    // RM_FILE_NOT_OPEN. The destructor ignores that status.
    File() { std::memset(m_block, 0, sizeof m_block); }
    ~File() { close(); }

    // The file name goes in the key-buffer argument, and the open mode goes in the key-number
    // slot.
    int open(const std::string &name, int mode = RM_MODE_READ_ONLY)
    {
        return RecMgrCall(RM_OPEN, m_block, nullptr, nullptr, const_cast<char *>(name.c_str()), 0,
                          static_cast<int8_t>(mode));
    }
    int close() { return RecMgrCall(RM_CLOSE, m_block, nullptr, nullptr, nullptr, 0, 0); }
    // bytes is taken by value because RecMgrCall needs a non-const data pointer. length passes the
    // record's size in.
    int insert(std::string bytes)
    {
        uint32_t length = static_cast<uint32_t>(bytes.size());
        return RecMgrCall(RM_INSERT, m_block, bytes.data(), &length, nullptr, 0, 0);
    }
    /* A get or step into a buffer of `capacity` bytes; the record read (as
       far as it was copied) goes to record, the key to key. */
    int get(int operation, int keyNumber, int keyIn = 0, size_t capacity = 5000)
    {
        std::vector<char> buf(capacity);
        // length goes in as the buffer's capacity and comes back as the number of bytes copied.
        uint32_t length = static_cast<uint32_t>(capacity);
        // The key is two bytes, low byte first, in a 4-byte buffer, so only the low 16 bits of
        // keyIn are passed. The key read back is unsigned: passing -1 yields 0xFFFF.
        unsigned char keyBuf[4] = {static_cast<unsigned char>(keyIn & 0xFF),
                                   static_cast<unsigned char>((keyIn >> 8) & 0xFF), 0, 0};
        const int status = RecMgrCall(static_cast<uint16_t>(operation), m_block, buf.data(), &length,
                                      keyBuf, sizeof keyBuf, static_cast<int8_t>(keyNumber));
        record.assign(buf.data(), length);
        key = keyBuf[0] | (keyBuf[1] << 8);
        return status;
    }
    /* The text of the record just read (its first variable string). */
    std::string text() const { return record.size() > 67 ? std::string(record.c_str() + 67) : ""; }

    std::string record;
    int key = 0;

private:
    unsigned char m_block[RM_POSITION_BLOCK_SIZE];
};

// Creation uses no position block. The spec's size is passed as its length, and the mode goes in
// the key-number slot. Mode -1 refuses an existing file, and mode 0 replaces it.
int create(const std::string &name, int fixedLength = 67, int mode = 0)
{
    RecMgrFileSpec spec{static_cast<uint16_t>(fixedLength)};
    uint32_t length = sizeof spec;
    return RecMgrCall(RM_CREATE, nullptr, &spec, &length, const_cast<char *>(name.c_str()), 0,
                      static_cast<int8_t>(mode));
}

std::string message(int set, int number, const std::string &text)
{
    Message m;
    m.set = set;
    m.number = number;
    m.text = text;
    return mdb_files::messageRecord(m);
}

/* A database of the identification record and the messages, closed. */
std::string database(const ScratchDir &dir, const std::vector<std::string> &records)
{
    const std::string name = dir.path("t.mdb");
    EXPECT_EQ(create(name), RM_SUCCESS);
    File f;
    EXPECT_EQ(f.open(name, RM_MODE_NORMAL), RM_SUCCESS);
    EXPECT_EQ(f.insert(mdb_files::idRecord()), RM_SUCCESS);
    for (const std::string &r : records)
        EXPECT_EQ(f.insert(r), RM_SUCCESS);
    EXPECT_EQ(f.close(), RM_SUCCESS);
    return name;
}

// Here key 4 walks set 0, key 6 set 2 and key 7 set 3.
TEST(RecMgrTest, KeysOrderEachSetByUnsignedNumberWithDuplicatesInInsertionOrder)
{
    ScratchDir dir;
    const std::string name = database(dir, {message(0, 5, "five"), message(3, 1, "lib one"),
                                            message(0, -1, "minus one"), message(0, 2, "two"),
                                            message(0, 5, "five again"), message(0, 300, "300")});
    File f;
    ASSERT_EQ(f.open(name), RM_SUCCESS);

    std::vector<std::string> walk;
    // The first read is greater-or-equal from key 0, and each later read is next-in-key, until any
    // status other than success.
    for (int op = RM_GET_GREATER_OR_EQUAL, status; (status = f.get(op, 4, 0)) == RM_SUCCESS; op = RM_GET_NEXT)
        walk.push_back(f.text());
    // Numbers are ordered as unsigned, so -1 (0xFFFF) comes last, after 300. The two fives stay in
    // insertion order, and set 3's record is not included.
    EXPECT_EQ(walk, (std::vector<std::string>{"two", "five", "five again", "300", "minus one"}));

    EXPECT_EQ(f.get(RM_GET_EQUAL, 4, 5), RM_SUCCESS);
    EXPECT_EQ(f.text(), "five") << "the first of equal numbers";
    EXPECT_EQ(f.get(RM_GET_NEXT, 4), RM_SUCCESS);
    EXPECT_EQ(f.text(), "five again");
    EXPECT_EQ(f.key, 5);
    EXPECT_EQ(f.get(RM_GET_GREATER_OR_EQUAL, 4, 6), RM_SUCCESS);
    EXPECT_EQ(f.text(), "300");
    EXPECT_EQ(f.get(RM_GET_EQUAL, 4, 3), RM_KEY_NOT_FOUND);
    EXPECT_EQ(f.get(RM_GET_GREATER_OR_EQUAL, 7, 2), RM_END_OF_FILE) << "set 3 has only number 1";

    // Adding RM_KEY_ONLY to the operation returns the key but copies no record bytes.
    EXPECT_EQ(f.get(RM_GET_LAST + RM_KEY_ONLY, 4), RM_SUCCESS);
    EXPECT_EQ(f.key, 0xFFFF) << "-1 is the highest unsigned number";
    EXPECT_TRUE(f.record.empty()) << "key only";
    EXPECT_EQ(f.get(RM_GET_LAST + RM_KEY_ONLY, 7), RM_SUCCESS);
    EXPECT_EQ(f.key, 1);
    EXPECT_EQ(f.get(RM_GET_LAST + RM_KEY_ONLY, 6), RM_END_OF_FILE) << "set 2 is empty";
    EXPECT_EQ(f.get(RM_GET_FIRST, 7), RM_SUCCESS);
    EXPECT_EQ(f.text(), "lib one");

    /* Physical order: the identification record first, then as inserted. */
    EXPECT_EQ(f.get(RM_STEP_FIRST, 0), RM_SUCCESS);
    EXPECT_EQ(f.record, mdb_files::idRecord());
    std::vector<std::string> physical;
    while (f.get(RM_STEP_NEXT, 0) == RM_SUCCESS)
        physical.push_back(f.text());
    EXPECT_EQ(physical,
              (std::vector<std::string>{"five", "lib one", "minus one", "two", "five again", "300"}));
}

TEST(RecMgrTest, StatusesOfPositioningAndBuffers)
{
    ScratchDir dir;
    const std::string record = message(0, 1, std::string(100, 'x'));
    const std::string name = database(dir, {record});
    File f;
    ASSERT_EQ(f.open(name), RM_SUCCESS);
    EXPECT_EQ(f.get(RM_GET_NEXT, 4), RM_INVALID_POSITIONING) << "nothing read yet";
    EXPECT_EQ(f.get(RM_STEP_NEXT, 0), RM_INVALID_POSITIONING);
    EXPECT_EQ(f.get(RM_GET_EQUAL, 3, 1), RM_INVALID_KEY_NUMBER);
    EXPECT_EQ(f.get(RM_GET_EQUAL, 14, 1), RM_INVALID_KEY_NUMBER);
    // The 67-byte buffer is smaller than the record. The call reports RM_DATA_BUFFER_LENGTH but
    // copies what fits and still sets the position: next in key 4 then gives RM_END_OF_FILE, not a
    // positioning error.
    EXPECT_EQ(f.get(RM_GET_EQUAL, 4, 1, 67), RM_DATA_BUFFER_LENGTH);
    EXPECT_EQ(f.record, record.substr(0, 67)) << "the buffer holds what fitted";
    EXPECT_EQ(f.get(RM_GET_NEXT, 6), RM_DIFFERENT_KEY_NUMBER);
    EXPECT_EQ(f.get(RM_GET_NEXT, 4), RM_END_OF_FILE);
    EXPECT_EQ(f.get(RM_STEP_FIRST, 0), RM_SUCCESS);
    EXPECT_EQ(f.get(RM_GET_NEXT, 4), RM_INVALID_POSITIONING) << "a step gives no place in a key";
    EXPECT_EQ(f.insert(record), RM_ACCESS_DENIED) << "opened read-only";
    // 40 is not a known operation code.
    EXPECT_EQ(f.get(40, 4), RM_INVALID_OPERATION);
    EXPECT_EQ(f.close(), RM_SUCCESS);
    EXPECT_EQ(f.close(), RM_FILE_NOT_OPEN);
    EXPECT_EQ(f.get(RM_STEP_FIRST, 0), RM_FILE_NOT_OPEN);
    // With a null position block, the call reports the file as not open.
    EXPECT_EQ(RecMgrCall(RM_STEP_FIRST, nullptr, nullptr, nullptr, nullptr, 0, 0), RM_FILE_NOT_OPEN);
}

TEST(RecMgrTest, InsertsAreCheckedAndKeptWhenTheFileIsClosed)
{
    ScratchDir dir;
    const std::string name = dir.path("t.mdb");
    ASSERT_EQ(create(name), RM_SUCCESS);
    // Mode -1 refuses an existing file.
    EXPECT_EQ(create(name, 67, -1), RM_FILE_EXISTS);
    // A fixed length of 21 is refused, while 67 is accepted.
    EXPECT_EQ(create(dir.path("short.mdb"), 21), RM_INVALID_RECORD_LENGTH);
    {
        File f;
        ASSERT_EQ(f.open(name, RM_MODE_NORMAL), RM_SUCCESS);
        // A 66-byte record is shorter than the 67-byte fixed part, so it is refused.
        EXPECT_EQ(f.insert(std::string(66, '\0')), RM_DATA_BUFFER_LENGTH) << "shorter than the fixed part";
        EXPECT_EQ(f.insert(std::string(RM_MAX_RECORD_LENGTH + 1, '\0')), RM_DATA_BUFFER_LENGTH);
        EXPECT_EQ(f.insert(mdb_files::idRecord()), RM_SUCCESS);
        // Set 10 has no key, so the insert is refused.
        EXPECT_EQ(f.insert(message(10, 1, "no such set")), RM_INVALID_KEY_NUMBER);
        EXPECT_EQ(f.insert(message(0, 1, "one")), RM_SUCCESS);
        File reader;
        ASSERT_EQ(reader.open(name), RM_SUCCESS);
        // A second handle does not see the insert until the writer closes.
        EXPECT_EQ(reader.get(RM_GET_EQUAL, 4, 1), RM_KEY_NOT_FOUND) << "not kept before the close";
        EXPECT_EQ(reader.close(), RM_SUCCESS);
        EXPECT_EQ(f.close(), RM_SUCCESS);
    }
    File f;
    ASSERT_EQ(f.open(name), RM_SUCCESS);
    EXPECT_EQ(f.get(RM_GET_EQUAL, 4, 1), RM_SUCCESS);
    EXPECT_EQ(f.text(), "one");
    // Creating with mode 0 replaces the file even while f still has it open. A new handle then
    // finds no records.
    EXPECT_EQ(create(name), RM_SUCCESS) << "key number 0 replaces the file";
    File again;
    ASSERT_EQ(again.open(name), RM_SUCCESS);
    EXPECT_EQ(again.get(RM_STEP_FIRST, 0), RM_END_OF_FILE);
}

TEST(RecMgrTest, OpeningFilesThatAreNoDatabase)
{
    ScratchDir dir;
    const std::string db = database(dir, {});
    std::filesystem::create_directory(dir.path("Sub"));
    std::filesystem::copy_file(db, dir.path("Sub/t.mdb"));
    test_files::writeFile(dir.path("text.mdb"), "MSG(\"a\");\n");
    test_files::writeFile(dir.path("empty.mdb"), "");
    ASSERT_EQ(::mkfifo(dir.path("pipe.mdb").c_str(), 0600), 0);
    {
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(dir.path("other.mdb").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    struct Case {
        const char *name;
        std::string path;
        int status;
    };
    // Names match files and directories that differ only in letter case. Any existing path that is
    // not such a database, including another SQLite file, a directory or a pipe, gives
    // RM_IO_ERROR.
    const Case cases[] = {
        {"a database", db, RM_SUCCESS},
        {"differing in case only", dir.path("T.MDB"), RM_SUCCESS},
        {"in a directory differing in case", dir.path("SUB/T.MDB"), RM_SUCCESS},
        {"missing", dir.path("nope.mdb"), RM_FILE_NOT_FOUND},
        {"in a missing directory", dir.path("nope/t.mdb"), RM_FILE_NOT_FOUND},
        {"text", dir.path("text.mdb"), RM_IO_ERROR},
        {"empty", dir.path("empty.mdb"), RM_IO_ERROR},
        {"another SQLite file", dir.path("other.mdb"), RM_IO_ERROR},
        {"a directory", dir.path(), RM_IO_ERROR},
        {"a pipe", dir.path("pipe.mdb"), RM_IO_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        File f;
        EXPECT_EQ(f.open(c.path), c.status);
        if (c.status == RM_SUCCESS) {
            EXPECT_EQ(f.get(RM_STEP_FIRST, 0), RM_SUCCESS);
            EXPECT_EQ(f.close(), RM_SUCCESS);
        } else {
            // A failed open leaves the block closed, so close reports RM_FILE_NOT_OPEN.
            EXPECT_EQ(f.close(), RM_FILE_NOT_OPEN);
        }
    }
    File f;
    // Mode 5 is not a valid open mode. An empty name gives RM_FILE_NOT_FOUND.
    EXPECT_EQ(f.open(db, 5), RM_INVALID_OPERATION) << "no such mode";
    EXPECT_EQ(f.open(""), RM_FILE_NOT_FOUND);
}

} // namespace
