/* XliffFileSupport.h - scratch directories, whole-file reads and record builders for the XLIFF file tests */
#pragma once

/* Records are built with designated initializers naming only the fields a
   test cares about; the others keep their defaults on purpose. */
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "Pellora.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace xliff_file_tests {

using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

inline bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

/* Every LF becomes CR LF: expected documents are written with "\n". */
inline std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

/* A message buffer of the front ends' size, registered with the library. */
struct MsgBuf {
    char text[3000] = {};
    MsgBuf() { SetMsgBufSize(text, sizeof text); }
    ~MsgBuf() { SetMsgBufSize(text, 0); }
    MsgBuf(const MsgBuf &) = delete;
    MsgBuf &operator=(const MsgBuf &) = delete;
    std::string str() const { return text; }
};

/* A fresh library state per test, a scratch directory and a buffer. */
class XliffFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CleanUp();
        Init();
    }
    void TearDown() override { CleanUp(); }

    ScratchDir dir;
    MsgBuf msg;
};

struct Header {
    const char *sourceLanguage = "en";
    const char *targetLanguage = "";
    const char *original = "A.xlf";
    const char *datatype = "CString";
    const char *category = "TVM";
    const char *productName = "PROG";
    const char *productVersion = "1.0";
    const char *tran = "T1";
};

inline void copyHeader(const Header &h)
{
    xlfHeader header{};
    header.sourceLanguage = h.sourceLanguage;
    header.targetLanguage = h.targetLanguage;
    header.original = h.original;
    header.datatype = h.datatype;
    header.category = h.category;
    header.productName = h.productName;
    header.productVersion = h.productVersion;
    header.tran = h.tran;
    header.countType = ' ';
    CopyHeader(&header);
}

/* A record with the fields a test names; the rest empty. */
struct Rec {
    char dataType = 'S';
    int msgNum = 0;
    std::string source;
    std::string target;
    std::string note;
    std::string paramsNotes;
    std::string srcFile = "A.c";
    int lineNum = 1;
    int maxBytes = 0;
    int numParams = 0;
    int translate = 1;
    int lengthPreceded = 0;
    int internalOnly = 0;
    int flags = RF_CURRENT;
};

inline Rec_Info toRecInfo(const Rec &r)
{
    Rec_Info info{};
    info.dataType = r.dataType;
    info.msgNum = r.msgNum;
    info.translate = r.translate;
    std::strncpy(info.srcFile, r.srcFile.c_str(), sizeof info.srcFile - 1);
    info.lineNum = r.lineNum;
    info.maxBytes = r.maxBytes;
    info.numParams = r.numParams;
    std::strncpy(info.paramsNotes, r.paramsNotes.c_str(), sizeof info.paramsNotes - 1);
    std::strncpy(info.note, r.note.c_str(), sizeof info.note - 1);
    std::strncpy(info.source, r.source.c_str(), sizeof info.source - 1);
    std::strncpy(info.target, r.target.c_str(), sizeof info.target - 1);
    info.lengthPreceded = r.lengthPreceded;
    info.internalOnly = r.internalOnly;
    info.flags = r.flags;
    return info;
}

inline void addRecords(const std::vector<Rec> &recs)
{
    for (const Rec &r : recs) {
        Rec_Info info = toRecInfo(r);
        char msg[3000] = {};
        ASSERT_EQ(AddRecord(&info, msg), 1) << msg;
    }
}

/* The records of the library, in list order. */
inline std::vector<Rec> heldRecords()
{
    std::vector<Rec> out;
    rec_Link *link = nullptr;
    if (!GetFirstLink(&link))
        return out;
    for (; link; link = link->next) {
        Rec r;
        r.dataType = link->dataType;
        r.msgNum = link->msgNum;
        r.source = link->source;
        r.target = link->target;
        r.note = link->note;
        r.paramsNotes = link->paramsNotes;
        r.srcFile = link->srcFile;
        r.lineNum = link->lineNum;
        r.maxBytes = link->maxBytes;
        r.numParams = link->numParams;
        r.translate = link->translate;
        r.lengthPreceded = link->lengthPreceded;
        r.internalOnly = link->internalOnly;
        r.flags = link->flags;
        out.push_back(r);
    }
    return out;
}

/* Compares everything but the flags, which reading sets anew. */
inline void expectSameContent(const Rec &a, const Rec &b)
{
    SCOPED_TRACE("msg " + std::to_string(a.msgNum));
    EXPECT_EQ(a.dataType, b.dataType);
    EXPECT_EQ(a.msgNum, b.msgNum);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.paramsNotes, b.paramsNotes);
    EXPECT_EQ(a.srcFile, b.srcFile);
    EXPECT_EQ(a.lineNum, b.lineNum);
    EXPECT_EQ(a.maxBytes, b.maxBytes);
    EXPECT_EQ(a.numParams, b.numParams);
    EXPECT_EQ(a.translate, b.translate);
    EXPECT_EQ(a.lengthPreceded, b.lengthPreceded);
    EXPECT_EQ(a.internalOnly, b.internalOnly);
}

using test_files::FileSizeLimit;

} // namespace xliff_file_tests
