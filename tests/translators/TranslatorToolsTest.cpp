/* TranslatorToolsTest.cpp - the XLIFF files of the tool chain in translate-toolkit's hands, and back
 *
 * For each program that writes XLIFF files: a translator's tool built on
 * translate-toolkit opens the file with the toolkit's XLIFF storage, fills
 * in every target and saves it (translator.py fill); kortel -u keeps those
 * translations, kortel -em -t writes them into the message file, and the
 * toolkit's xliff2po makes a PO file that GNU msgfmt --check accepts.
 * Edrane saves a file kortel made, and opens every file the toolkit has
 * translated. */
#include "FakeDialogs.h"
#include "MdbFiles.h"
#include "QuorlisForm.h"
#include "RunProgram.h"
#include "TXlfList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace {

using namespace test_files;

const std::string Kortel = TOOLCHAIN_BIN_DIR "/kortel";
const std::string Translator = TEST_SOURCE_DIR "/translator.py";

/* The toolkit of the system's Python (Debian's python3-translate), which
   another python3 first on the PATH may lack. */
std::string python()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

const char SourceA[] = "#include <stdio.h>\n"
                       "void a(const char *name, int n, int of)\n"
                       "{\n"
                       "    puts(MSG(\"Disk full\"));\n"
                       "    printf(MSG(\"Cannot open %s: %s\\n\"), name, \"gone\");\n"
                       "    printf(MSG(\"%d of %d copied\\n\"), n, of);\n"
                       "}\n";
const char SourceExtra[] = "void extra(void) { puts(MSG(\"Added after the translation\")); }\n";

/* Makes an XLIFF file in dir as the program does; returns its name. */
using Maker = std::function<std::string(const ScratchDir &dir)>;

std::string byKortel(const ScratchDir &dir)
{
    const auto r = runProgram(Kortel, dir.path(),
                              {"-i", "-sA.c", "-oA.xlf", "-pSample", "-v1.0", "-stCString", "-ffTVM", "-x"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return "A.xlf";
}

std::string byQuorlis(const ScratchDir &dir)
{
    desktop_test::FakeDialogs dialogs;
    quorlis::QuorlisForm form(dialogs, dir.path());
    form.SrcFileNM0.text = dir.path("A.c");
    form.TargetPath0.text = dir.path();
    form.XliffFileNM0.text = "Q.xlf";
    form.ProgName0.text = "Sample";
    form.ProgVer0.text = "1.0";
    form.tick(form.flags0.NoTaggingCBox, true);
    form.OKBtnClick();
    EXPECT_NE(form.StatusBar1.text.find("Completed!"), std::string::npos) << form.messageText();
    return "Q.xlf";
}

std::string byHolvane(const ScratchDir &dir)
{
    mdb_files::IdRecord id;
    id.language = 7; /* German */
    std::vector<mdb_files::Message> messages(3);
    messages[0].text = "Disk full";
    messages[1].number = 2;
    messages[1].text = "Cannot open %s: %s";
    messages[1].params = 2;
    messages[2].number = 3;
    messages[2].text = "%d of %d copied";
    messages[2].params = 2;
    writeFile(dir.path("msgs.exp"), mdb_files::exportOf(id, messages));
    auto r = runProgram(TOOLCHAIN_BIN_DIR "/mdbtool", dir.path(), {"load", "MSGS.mdb", "msgs.exp"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    r = runProgram(TOOLCHAIN_BIN_DIR "/holvane", dir.path(), {"--batch", "MSGS.mdb"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return "MSGS.xlf";
}

/* kortel's file with a note changed and saved by the editor. */
std::string byEdrane(const ScratchDir &dir)
{
    const std::string xliff = byKortel(dir);
    edrane::TXlfList list;
    std::string error;
    EXPECT_EQ(list.Load(dir.path(xliff), error), 1) << error;
    edrane::XlfMessage *first = list.FindMessage('S', 1);
    EXPECT_TRUE(first && list.SetText(*first, edrane::XlfText::Note, "Shown when <nothing> fits & stops"));
    EXPECT_EQ(list.Save(), 1) << list.SaveError();
    EXPECT_NE(readFile(dir.path(xliff)).find("tool=\"Edrane\""), std::string::npos);
    return xliff;
}

/* The targets the editor reads from a file, in slot order. */
std::vector<std::string> editorTargets(const std::string &path)
{
    edrane::TXlfList list;
    std::string error;
    EXPECT_EQ(list.Load(path, error), 1) << error;
    std::vector<std::string> targets;
    for (int64_t slot = list.NextSlot(0); slot < list.MessageCount(); slot = list.NextSlot(slot + 1))
        if (const edrane::XlfMessage *m = list.Slot(slot); *m->target())
            targets.push_back(m->target());
    return targets;
}

struct Case {
    const char *program;
    Maker make;
    /* The sources kortel -u reads: every source of the file that is on
       disk, and one with a new message. */
    std::vector<std::string> updateSources;
};

const Case cases[] = {
    {"kortel", byKortel, {"-sA.c", "-sextra.c"}},
    {"quorlis", byQuorlis, {"-sA.c", "-sextra.c"}},
    {"holvane --batch", byHolvane, {"-sextra.c"}},
    {"edrane", byEdrane, {"-sA.c", "-sextra.c"}},
};

/* The targets as the toolkit reads them, by unit. */
std::map<std::string, std::string> targetsOf(const ScratchDir &dir, const std::string &xliff)
{
    const auto r = runProgram(python(), dir.path(), {Translator, "targets", xliff});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::map<std::string, std::string> targets;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        targets[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    return targets;
}

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

/* Why the test cannot run here, or empty. */
std::string missingTools()
{
    const ScratchDir dir;
    if (runProgram(python(), dir.path(), {"-c", "import translate.storage.xliff"}).exitCode != 0)
        return "translate-toolkit is not installed (apt-get install translate-toolkit python3-translate)";
    for (const char *tool : {"xliff2po", "msgfmt"})
        if (runProgram(tool, dir.path(), {"--version"}).exitCode != 0)
            return std::string(tool) + " is not installed (apt-get install translate-toolkit gettext)";
    return "";
}

TEST(TranslatorTools, TranslatedByTheToolkitThenUpdatedExportedAndMadePo)
{
    if (const std::string missing = missingTools(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        const ScratchDir dir;
        writeFile(dir.path("A.c"), SourceA);
        writeFile(dir.path("extra.c"), SourceExtra);
        const std::string xliff = c.make(dir);
        ASSERT_TRUE(std::filesystem::exists(dir.path(xliff)));

        auto r = runProgram(python(), dir.path(), {Translator, "fill", xliff});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const auto translated = targetsOf(dir, xliff);
        ASSERT_EQ(translated.size(), 3u);
        const std::vector<std::string> edited = editorTargets(dir.path(xliff));
        ASSERT_EQ(edited.size(), 3u);
        for (const std::string &target : edited)
            EXPECT_EQ(target.rfind("\xC3\x9C" "bersetzt: ", 0), 0u) << target;

        std::vector<std::string> update = {"-u"};
        update.insert(update.end(), c.updateSources.begin(), c.updateSources.end());
        update.insert(update.end(), {"-o" + xliff, "-x"});
        r = runProgram(Kortel, dir.path(), update);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("1 new message(s) added"), std::string::npos) << r.output;
        EXPECT_EQ(targetsOf(dir, xliff), translated) << readFile(dir.path(xliff));

        r = runProgram(Kortel, dir.path(), {"-em", "-s" + xliff, "-oout.msg", "-t"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        /* "Übersetzt: " in German's code page, 850. */
        const std::string message = readFile(dir.path("out.msg"));
        EXPECT_EQ(count(message, "\x9a" "bersetzt: "), 3u);
        EXPECT_EQ(count(message, "\x9a" "bersetzt: Cannot open %s: %s"), 1u);

        r = runProgram("xliff2po", dir.path(), {xliff, "out.po"});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const std::string po = readFile(dir.path("out.po"));
        EXPECT_EQ(count(po, "\nmsgstr \"Übersetzt: "), 3u) << po;
        r = runProgram("msgfmt", dir.path(), {"--check", "-o", "/dev/null", "out.po"});
        EXPECT_EQ(r.exitCode, 0) << r.errors << po;
    }
}

} // namespace
