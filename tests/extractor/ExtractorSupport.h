/* ExtractorSupport.h - shared fixtures of the extractor tests: a fresh library, scans of strings, records */
#pragma once

#include "JoiningMacros.h"
#include "MessageTable.h"
#include "Scanners.h"
#include "TMsgExtr.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

/* A message buffer larger than the front ends' so that no test line is lost. */
struct MsgBuffer {
    MsgBuffer()
    {
        buf[0] = '\0';
        SetMsgBufSize(buf, sizeof buf);
    }
    ~MsgBuffer() { SetMsgBufSize(buf, 0); }
    MsgBuffer(const MsgBuffer &) = delete;
    MsgBuffer &operator=(const MsgBuffer &) = delete;
    std::string text() const { return buf; }
    void clear() { buf[0] = '\0'; }
    char buf[65536];
};

/* Every test that touches the library starts from its reset state. */
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CleanUp();
        Init();
        extr.msgBuf = msg.buf;
        std::strcpy(extr.srcName, "main.c");
    }
    void TearDown() override { CleanUp(); }

    /* A record as the reader leaves it: loaded, not yet current. */
    static void addLoaded(char type, int number, const char *file, int line, const char *source,
                          const char *target = "", int maxBytes = 0, const char *note = "")
    {
        auto r = std::make_unique<Rec_Info>();
        r->dataType = type;
        r->msgNum = number;
        r->translate = 1;
        std::strcpy(r->srcFile, file);
        r->lineNum = line;
        r->maxBytes = maxBytes;
        std::strcpy(r->source, source);
        std::strcpy(r->target, target);
        std::strcpy(r->note, note);
        r->flags = RF_LOADED;
        MsgBuffer m;
        ASSERT_EQ(AddRecord(r.get(), m.buf), 1) << m.text();
    }

    /* The library's records, copied, in list order. */
    static std::vector<Rec_Info> records()
    {
        std::vector<Rec_Info> out;
        Rec_Info *r = nullptr;
        if (SetFirstRec())
            while (GetNextRecInfo(&r) && r)
                out.push_back(*r);
        return out;
    }

    static const Rec_Info *find(const std::vector<Rec_Info> &recs, char type, int number)
    {
        for (const Rec_Info &r : recs)
            if (r.dataType == type && r.msgNum == number)
                return &r;
        return nullptr;
    }

    /* Scans source as the C scanner does for a file of srcName in a run of
       its own (its macros learned first, as a run learns them); the copy
       comes back in copy, the warnings in msg. */
    int scanC(std::string_view source, std::string &copy, int nested = 0, int autoTag = 1)
    {
        copy.clear();
        EXPECT_EQ(extr.OpenSourceMemory(source), 1);
        extr.macros.reset();
        if (autoTag) {
            LearnCMacros(extr, nested);
            EXPECT_EQ(extr.RewindSource(), 1);
        }
        EXPECT_EQ(extr.OpenOutputMemory(copy), 1);
        const int ok = ScanCSource(extr, nested, autoTag);
        extr.FlushWarnings();
        extr.CloseSource();
        extr.FinishOutput(TMsgExtr::KeepCopy, "");
        return ok;
    }

    MsgBuffer msg;
    TMsgExtr extr;
};

using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

inline bool exists(const std::string &path) { return std::filesystem::exists(path); }

} // namespace testsupport
