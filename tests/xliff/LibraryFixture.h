/* LibraryFixture.h - a fresh library state per test, and records written as short tokens */
#pragma once

#include "Pellora.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

/* Every library test starts from a reset state and a registered buffer. */
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CleanUp();
        Init();
        msg[0] = '\0';
        SetMsgBufSize(msg, sizeof msg);
    }
    void TearDown() override
    {
        CleanUp();
        SetMsgBufSize(msg, 0);
    }

    char msg[3000];
};

/* A record on the heap (they are 12 KB). */
inline std::unique_ptr<Rec_Info> makeRecord(char type, int number, int flags = RF_CURRENT)
{
    auto rec = std::make_unique<Rec_Info>();
    rec->dataType = type;
    rec->msgNum = number;
    rec->flags = flags;
    return rec;
}

/* "S1 S2d M7x": type, number, then d for RF_DELETED, x for no flags at
   all; a plain token is RF_CURRENT. */
inline int tokenFlags(const std::string &token, size_t digitsEnd)
{
    const std::string suffix = token.substr(digitsEnd);
    if (suffix == "d")
        return RF_DELETED;
    if (suffix == "x")
        return 0;
    return RF_CURRENT;
}

/* Adds the records of a listing with their explicit numbers, in order. */
inline void addListing(const std::string &listing)
{
    std::istringstream in(listing);
    std::string token;
    while (in >> token) {
        size_t end = 1;
        while (end < token.size() && isdigit(static_cast<unsigned char>(token[end])))
            ++end;
        auto rec = makeRecord(token[0], std::stoi(token.substr(1, end - 1)), tokenFlags(token, end));
        char buf[512] = "";
        ASSERT_EQ(AddRecord(rec.get(), buf), 1) << token << ": " << buf;
    }
}

/* The list as a walk sees it, in the same notation (deleted records get d;
   other flags are not shown). */
inline std::string listing()
{
    std::string out;
    Rec_Info *rec = nullptr;
    SetFirstRec();
    while (GetNextRecInfo(&rec)) {
        if (!out.empty())
            out += ' ';
        out += rec->dataType + std::to_string(rec->msgNum);
        if (rec->flags & RF_DELETED)
            out += 'd';
    }
    return out;
}
