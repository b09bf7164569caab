/* LabelsTest.cpp - the header the label options build, and the checks of an update's labels */
#include "ConsoleState.h"
#include "Kortel.h"
#include "KortelRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kortel;
using namespace kortel_test;

namespace {

// The strings and the char pointers into them are kept together, so the pointers stay valid as
// long as the object. The pointers are taken after the strings are moved in.
struct Args {
    explicit Args(std::vector<std::string> a) : strings(std::move(a))
    {
        for (std::string &s : strings)
            pointers.push_back(s.data());
    }
    int count() const { return static_cast<int>(pointers.size()); }
    char **data() { return pointers.data(); }
    std::vector<std::string> strings;
    std::vector<char *> pointers;
};

// A null field maps to "", so unset header fields can be compared with EXPECT_EQ.
std::string str(const char *s) { return s ? s : ""; }

/* A file whose header holds the given count lines and no message. */
std::string xliffWithCounts(const std::string &counts)
{
    // The header is fixed at en/fr, product OLD 0.9 and Tran 7.0, so each test can see which
    // fields an update keeps and which it replaces. The counts go inside the count-group.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<xliff version=\"1.0\">\r\n"
           "<file tool=\"Kortel\" source-language=\"en\" target-language=\"fr\" original=\"X.xlf\" "
           "datatype=\"CString\" category=\"TVM\" product-name=\"OLD\" product-version=\"0.9\">\r\n"
           "<header><count-group name=\"Holvane\">" +
           counts +
           "</count-group><prop-group name=\"Dev\"><prop prop-type=\"Tran\">7.0</prop></prop-group>"
           "</header>\r\n<body>\r\n</body>\r\n</file>\r\n</xliff>\r\n";
}

class Labels : public testing::Test {
protected:
    // The header and the message buffer are global library state. Resetting them in this order
    // gives every test an empty header and an empty buffer.
    void SetUp() override
    {
        CleanUp();
        Init();
        emptyMsgBuf();
    }
    void TearDown() override
    {
        CleanUp();
        Init();
        emptyMsgBuf();
        // The name is cleared so no later test sees a path into the removed scratch directory.
        xliffName().clear();
    }
    void load(const std::string &counts)
    {
        xliffName() = dir.path("X.xlf");
        writeFile(xliffName(), xliffWithCounts(counts));
        // LoadXliff returns 1 on success, and on failure its report is shown from the buffer.
        ASSERT_EQ(LoadXliff(xliffName().c_str(), msgBuf()), 1) << msgBuf();
    }
    /* ParseLabels with its printed output captured. */
    int parse(int create, std::vector<std::string> args, int labelOnly, std::string &printed)
    {
        Args a(std::move(args));
        testing::internal::CaptureStdout();
        // The result is the number of arguments used, or -1 when a label is refused.
        const int used = ParseLabels(create, a.count(), a.data(), labelOnly);
        printed = testing::internal::GetCapturedStdout();
        return used;
    }
    // The reference is to the library's current header, so it reflects any later parse.
    xlfHeader &header()
    {
        xlfHeader *h = nullptr;
        GetHeader(&h);
        return *h;
    }
    ScratchDir dir;
};

TEST_F(Labels, CreateHeaderTakesTheValuesAsGiven)
{
    // Both '/' and '\\' are taken as separators: only "X.xlf" is expected to remain in original.
    xliffName() = "out/dir\\X.xlf";
    std::string printed;
    // Six arguments are passed but 5 are used, because the trailing -c is not counted. On create,
    // the target language stays empty even with -lg7, and Tran starts at 1.0.
    EXPECT_EQ(parse(1, {"-pPROG", "/V2.1", "-lg7", "-stFoo", "-FFbar", "-c"}, 0, printed), 5);
    EXPECT_EQ(printed, "");
    const xlfHeader &h = header();
    EXPECT_EQ(str(h.sourceLanguage), "en");
    EXPECT_EQ(str(h.targetLanguage), "");
    EXPECT_EQ(str(h.original), "X.xlf");
    EXPECT_EQ(str(h.datatype), "Foo");
    EXPECT_EQ(str(h.category), "bar");
    EXPECT_EQ(str(h.productName), "PROG");
    EXPECT_EQ(str(h.productVersion), "2.1");
    EXPECT_EQ(str(h.tran), "1.0");
}

TEST_F(Labels, UpdateHeaderKeepsTheLanguagesAndResetsTheTranslationVersion)
{
    load("<count count-type=\"CString\">3</count>");
    std::string printed;
    // The languages come from the loaded file, and Tran resets to 1.0 although the file held 7.0.
    // The CString count line gives countType 'S' and count 3.
    EXPECT_EQ(parse(0, {"-pNEW", "-v1.1", "-stCString", "-ffZUVAve"}, 0, printed), 4);
    const xlfHeader &h = header();
    EXPECT_EQ(str(h.sourceLanguage), "en");
    EXPECT_EQ(str(h.targetLanguage), "fr");
    EXPECT_EQ(str(h.original), "X.xlf");
    EXPECT_EQ(str(h.category), "ZUVAve");
    EXPECT_EQ(str(h.productName), "NEW");
    EXPECT_EQ(str(h.tran), "1.0");
    EXPECT_EQ(h.countType, 'S');
    EXPECT_EQ(h.count, 3);

    // Here -lg13 gives "ru", and -tv sets Tran to 2.0.
    EXPECT_EQ(parse(0, {"-pNEW", "-v1.1", "-tv2.0", "-lg13", "-stCString", "-ffTVM"}, 0, printed), 6);
    EXPECT_EQ(str(header().targetLanguage), "ru");
    EXPECT_EQ(str(header().tran), "2.0");
    EXPECT_STREQ(msgBuf(), "");
}

TEST_F(Labels, UpdateChecksGoToTheMessageBuffer)
{
    // The language error ends its lines with "\n" and the type errors with "\r\n". They are
    // compared byte for byte.
    const std::string badLanguage =
        "Error: Unable to get target-language\n       Please check langID again.\n";
    const std::string noSuchType =
        "Error: Unable to change String Type.  String with specified type does not exist.\r\n";
    const std::string unsupported =
        "Error: Unable to change String Type.  Specified type is not supported.\r\n";
    const std::string s = "<count count-type=\"CString\">3</count>";
    const std::string m = "<count count-type=\"MsgLib\">2</count>";
    struct Case {
        const char *name;
        std::string counts;
        const char *language; /* -lg value, or null for no -lg */
        const char *stringType;
        int labelOnly;
        std::string report; /* empty: accepted */
    };
    // Language IDs from 0 are accepted, while 28, -1, 99, a non-number and an empty value are
    // refused. For label-only, the type must match a count type in the file, ignoring case. With
    // both types present, any other type is unsupported. A file without counts accepts any type,
    // and a full update (labelOnly 0) may change the type.
    const Case cases[] = {
        {"-lg99 names no language", s, "99", "CString", 0, badLanguage},
        {"-lg-1", s, "-1", "CString", 0, badLanguage},
        {"-lg28", s, "28", "CString", 0, badLanguage},
        {"-lg is no number", s, "de", "CString", 0, badLanguage},
        {"-lg without a value", s, "", "CString", 0, badLanguage},
        {"-lg0", s, "0", "CString", 0, ""},
        {"label-only, CString file, MsgLib asked", s, nullptr, "MsgLib", 1, noSuchType},
        {"label-only, CString file, cstring asked", s, nullptr, "cstring", 1, ""},
        {"label-only, MsgLib file, CString asked", m, nullptr, "CString", 1, noSuchType},
        {"label-only, both types, other asked", s + m, nullptr, "Foo", 1, unsupported},
        {"label-only, both types, msglib asked", s + m, nullptr, "msglib", 1, ""},
        {"label-only, no count, anything goes", "", nullptr, "Foo", 1, ""},
        {"update with labels may change the type", s, nullptr, "MsgLib", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads the file, since loading and parsing both change the global header and
        // buffer.
        CleanUp();
        Init();
        emptyMsgBuf();
        load(c.counts);
        std::vector<std::string> args = {"-pNEW", "-v1.1"};
        if (c.language)
            args.push_back(std::string("-lg") + c.language);
        args.push_back(std::string("-st") + c.stringType);
        args.push_back("-ffTVM");
        std::string printed;
        const int used = parse(0, args, c.labelOnly, printed);
        // ParseLabels prints nothing, and its reports go only to the message buffer.
        EXPECT_EQ(printed, "");
        EXPECT_EQ(std::string(msgBuf()), c.report);
        const bool accepted = c.report.empty();
        // A refused label returns -1, and an accepted one returns the count of every argument
        // passed.
        EXPECT_EQ(used, accepted ? static_cast<int>(args.size()) : -1);
        /* A refused label leaves the loaded header as it was. */
        EXPECT_EQ(str(header().productName), accepted ? "NEW" : "OLD");
    }
}

} // namespace
