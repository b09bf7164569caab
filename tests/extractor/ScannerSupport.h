/* ScannerSupport.h - scans of strings by any scanner, with tables of copies and of error lines */
#pragma once

#include "ExtractorSupport.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

/* number and text of a record, in list order */
using Messages = std::vector<std::pair<int, std::string>>;

/* A source, the tagged copy it must give and the records it must make. */
struct CopyCase {
    const char *name;
    std::string_view source;
    std::string_view copy;
    Messages messages;
};

/* A source that must fail with exactly this report. A report without
   " in file " is a located line's fixed text and number; the file part is
   added. */
struct ErrorCase {
    const char *name;
    std::string_view source;
    std::string_view error;
};

class ScannerTest : public LibraryTest {
protected:
    using Scanner = int (*)(TMsgExtr &);

    void SetUp() override
    {
        LibraryTest::SetUp();
        std::strcpy(extr.srcName, fileName);
    }

    /* A fresh library and message buffer for the next case of a table. */
    void fresh()
    {
        CleanUp();
        Init();
        msg.clear();
    }

    int scan(Scanner scanner, std::string_view source, std::string &copy)
    {
        copy.clear();
        EXPECT_EQ(extr.OpenSourceMemory(source), 1);
        EXPECT_EQ(extr.OpenOutputMemory(copy), 1);
        const int ok = scanner(extr);
        extr.CloseSource();
        extr.FinishOutput(TMsgExtr::KeepCopy, "");
        return ok;
    }

    static Messages messages()
    {
        Messages found;
        for (const Rec_Info &r : records())
            found.emplace_back(r.msgNum, r.source);
        return found;
    }

    template <size_t N>
    void expectCopies(Scanner scanner, const CopyCase (&cases)[N])
    {
        for (const CopyCase &c : cases) {
            SCOPED_TRACE(c.name);
            fresh();
            std::string copy;
            EXPECT_EQ(scan(scanner, c.source, copy), 1) << msg.text();
            EXPECT_EQ(copy, c.copy);
            EXPECT_EQ(messages(), c.messages);
            EXPECT_EQ(msg.text(), "");
        }
    }

    template <size_t N>
    void expectErrors(Scanner scanner, const ErrorCase (&cases)[N])
    {
        for (const ErrorCase &c : cases) {
            SCOPED_TRACE(c.name);
            fresh();
            std::string copy;
            EXPECT_EQ(scan(scanner, c.source, copy), 0);
            EXPECT_EQ(msg.text(), located(c.error));
        }
    }

    std::string located(std::string_view error) const
    {
        std::string expected(error);
        if (expected.find(" in file ") == std::string::npos)
            expected += std::string(" in file \"") + fileName + "\"\r\n";
        return expected;
    }

    const char *fileName = "PROG.ASM";
};

} // namespace testsupport
