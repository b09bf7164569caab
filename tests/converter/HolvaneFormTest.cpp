/* HolvaneFormTest.cpp - Holvane's main window without a display: the runs, the log, browsing, the directory dialog, the engine */
#include "ConverterScratch.h"
#include "FakeDialogs.h"
#include "QtTestStrings.h"
#include "XliffMainForm.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using converter_test::ConverterScratch;
using converter_test::IdRecord;
using converter_test::Message;
using converter_test::message;
using converter_test::readFile;
using desktop_test::FakeDialogs;
using holvane::XliffMainForm;

namespace {

/* One window's logic, its current directory a scratch directory. */
struct Window : ConverterScratch {
    // Stands in for the message boxes and file dialogs. Tests queue answers in filesAnswers and
    // read back what was asked through boxes, filters and texts().
    FakeDialogs dialogs;
    // Members are built in declaration order, after the ConverterScratch base. So dialogs and the
    // scratch path already exist when the form is built, and the form's start directory is the
    // scratch directory.
    XliffMainForm form{dialogs, m_dir.path()};

    /* Two good databases, a.mdb (French) and b.mdb (German). */
    void loadTwo()
    {
        // a.mdb keeps a default IdRecord and b.mdb sets language 7. The native-settings test
        // expects their outputs to be named a_fr and b_de.
        IdRecord german;
        german.language = 7;
        // qFatal aborts the whole test program, so a database that mdbtool could not build never
        // reaches a test.
        for (const auto &[name, id] : {std::pair{"a.mdb", IdRecord{}}, std::pair{"b.mdb", german}})
            if (const std::string error = loadExport(name, id, {message(0, 1, "One"), message(3, 2, "Two")});
                !error.empty())
                qFatal("%s", error.c_str());
    }
    /* The window's log, a line each, each ended with a line feed. */
    std::string memo() const
    {
        // Joins MessageMemo into one text so that a whole log can be compared at once.
        std::string text;
        for (const std::string &line : form.MessageMemo)
            text += line + "\n";
        return text;
    }
};

// The running test binary, used as an engine setting that is surely found running.
std::string selfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

} // namespace

class HolvaneFormTest : public QObject {
    Q_OBJECT
private slots:
    void commandLineFilesAreConvertedAtOnce();
    void aFailedFileEndsWithDoneWithError();
    void destinationAndNativeSettingsNameTheOutput();
    void engineAlreadyStartedIsShownButNotLogged();
    void browseReplacesTheList();
    void directoryDialogFillsDestinationOnlyOnOk();
    void unreadableProcessListGivesOneDllErrorBox();
    void windowAndBatchWriteTheSameFiles();
};

// Passing files to FormCreate lists them and runs at once, exactly once. Passing no files leaves
// the window idle.
void HolvaneFormTest::commandLineFilesAreConvertedAtOnce()
{
    Window w;
    w.loadTwo();
    std::vector<std::string> shown;
    int runs = 0;
    w.form.lineAdded = [&](const std::string &line) { shown.push_back(line); };
    // runStarting fires before any conversion. The check inside it makes sure the list is filled
    // before the run, not after.
    w.form.runStarting = [&] {
        ++runs;
        QCOMPARE(w.form.FileListBox.size(), size_t(2)); /* listed before the run */
    };
    w.form.FormCreate({});
    QVERIFY(w.form.MessageMemo.empty() && runs == 0);

    w.form.FormCreate({"a.mdb", "b.mdb"});
    QCOMPARE(runs, 1);
    QCOMPARE(w.form.FileListBox, (std::vector<std::string>{"a.mdb", "b.mdb"}));
    const std::string log = "Creating \"a.xlf\".\na.xlf is successfully created.\n\n"
                            "Creating \"b.xlf\".\nb.xlf is successfully created.\n\n";
    QCOMPARE(w.memo(), log + "Done.\n");
    // lineAdded receives every line in the same order as MessageMemo, blank lines included.
    QCOMPARE(shown, w.form.MessageMemo); /* each line told to the window as it came */
    /* The empty destination is the current directory. */
    QCOMPARE(w.files(), (std::vector<std::string>{"Holvane.log", "a.mdb", "a.xlf", "b.mdb", "b.xlf"}));
    std::string logFile = log;
    // Each LF becomes CR LF. Adding 2 to at steps over the inserted pair so the same LF is not
    // found again, e.g. "x\n\n" becomes "x\r\n\r\n".
    for (size_t at = 0; (at = logFile.find('\n', at)) != std::string::npos; at += 2)
        logFile.replace(at, 1, "\r\n");
    // The log file ends before "Done.": that line appears only in the window.
    QCOMPARE(w.logFile(), logFile);

    /* OK again runs the list again, below the earlier lines. */
    QVERIFY(w.form.OKBtnClick());
    // A second run appends to the memo, so the expected text is the first run's lines repeated.
    QCOMPARE(w.memo(), log + "Done.\n" + log + "Done.\n");
}

void HolvaneFormTest::aFailedFileEndsWithDoneWithError()
{
    Window w;
    w.loadTwo();
    /* A duplicate number: the library's lines come in one text, CR LF
       between them, and are shown a line each. */
    QCOMPARE(w.loadExport("dup.mdb", {}, {message(0, 7, "x"), message(0, 7, "y")}), std::string());
    // notes.txt is not an MDB file, so it gets the error and usage lines instead of a Creating
    // line. One failed file turns the last line into "Done with error.".
    w.form.FormCreate({"a.mdb", "dup.mdb", "notes.txt"});
    QCOMPARE(w.memo(), std::string("Creating \"a.xlf\".\na.xlf is successfully created.\n\n"
                                   "Creating \"dup.xlf\".\n"
                                   "Error: New record could not be added.\n       MsgNum #7 already exist.\n"
                                   "Error: Duplicate message #7\n\n"
                                   "dup.xlf is not created.\n\n"
                                   "----> Error: Specified file is not MDB file.\n"
                                   "             Please specify MDB file input file.\n"
                                   "Usage:  HOLVANE [<MDB filename> [<MDB filename> [...]]]\n"
                                   "Done with error.\n"));
    QVERIFY(w.logFile().find("Duplicate message #7") != std::string::npos);
    // Neither "Done" line is written to the log file.
    QVERIFY(w.logFile().find("Done") == std::string::npos);
    // A database that fails leaves no partial output behind.
    QVERIFY(!std::filesystem::exists(w.m_dir.path("dup.xlf")));
}

void HolvaneFormTest::destinationAndNativeSettingsNameTheOutput()
{
    Window w;
    w.loadTwo();
    std::filesystem::create_directory(w.m_dir.path("out"));
    w.form.FileListBox = {"a.mdb", "b.mdb"};
    // The destination is relative to the current directory. The Creating line names out/a.xlf, but
    // with native settings on, the written file gets the language suffix, as in out/a_fr.xlf.
    w.form.Destination.text = "out";
    w.form.NativeSetCBox.checked = true;
    QVERIFY(w.form.OKBtnClick());
    QCOMPARE(w.memo(), std::string("Creating \"out/a.xlf\".\nout/a_fr.xlf is successfully created.\n\n"
                                   "Creating \"out/b.xlf\".\nout/b_de.xlf is successfully created.\n\nDone.\n"));
    QVERIFY(std::filesystem::exists(w.m_dir.path("out/a_fr.xlf")) && std::filesystem::exists(w.m_dir.path("out/b_de.xlf")));
    QVERIFY(readFile(w.m_dir.path("out/a_fr.xlf")).find("datatype=\"xliff\"") != std::string::npos);
}

void HolvaneFormTest::engineAlreadyStartedIsShownButNotLogged()
{
    Window w;
    w.loadTwo();
    ::setenv("HOLVANE_ENGINE", selfPath().c_str(), 1);
    w.form.FormCreate({"a.mdb"});
    ::unsetenv("HOLVANE_ENGINE");
    QCOMPARE(w.memo(), std::string("Creating \"a.xlf\".\nBtrieve Engine Already Started.\n"
                                   "a.xlf is successfully created.\n\nDone.\n"));
    QCOMPARE(w.logFile(), std::string("Creating \"a.xlf\".\r\na.xlf is successfully created.\r\n\r\n"));
    // An engine that is already running raises no message box.
    QVERIFY(w.dialogs.boxes.empty());
}

void HolvaneFormTest::browseReplacesTheList()
{
    Window w;
    w.form.FileListBox = {"/old/x.mdb"};
    // Only two answers are queued. The third click gets none, which the test treats as a cancel,
    // and the list must stay as it was.
    w.dialogs.filesAnswers = {{"/d/A.MDB", "/d/b.mdb"}, {"/d/c.mdb"}};
    w.form.BrowseBtn1Click();
    QCOMPARE(w.form.FileListBox, (std::vector<std::string>{"/d/A.MDB", "/d/b.mdb"}));
    w.form.BrowseBtn1Click();
    QCOMPARE(w.form.FileListBox, std::vector<std::string>{"/d/c.mdb"});
    w.form.BrowseBtn1Click(); /* cancelled */
    QCOMPARE(w.form.FileListBox, std::vector<std::string>{"/d/c.mdb"});
    // All three clicks, the cancelled one included, asked the dialog with the same filter.
    QCOMPARE(w.dialogs.filters, std::vector<std::string>(3, "Message Database File|*.MDB"));
    QVERIFY(w.form.MessageMemo.empty());
}

void HolvaneFormTest::directoryDialogFillsDestinationOnlyOnOk()
{
    Window w;
    // The dialog's logic is a member of the form, so its state stays the same object across
    // openings.
    desktop::DirFormLogic &d = w.form.dirForm;
    QVERIFY(!d.visible);
    w.form.BrowseBtn2Click();
    QVERIFY(d.visible);
    QCOMPARE(d.DestDir.text, w.m_dir.path());

    /* A click only selects; a double click takes the entry; Cancel keeps
       the destination. */
    d.DirListBoxClick("/tmp");
    QCOMPARE(d.DestDir.text, w.m_dir.path());
    d.DirListBoxDblClick("/tmp");
    QCOMPARE(d.DestDir.text, std::string("/tmp"));
    // A double click changes only the dialog's field. The form's Destination changes only on OK.
    QCOMPARE(w.form.Destination.text, std::string());
    d.CancelButtonClick();
    QVERIFY(!d.visible);
    QCOMPARE(w.form.Destination.text, std::string());

    /* Each opening starts at the current directory again; OK takes what
       DestDir holds, typed or chosen, existing or not. */
    w.form.BrowseBtn2Click();
    QCOMPARE(d.DestDir.text, w.m_dir.path());
    d.DirListBoxDblClick("/tmp");
    // Text typed after the double click wins, and it need not exist.
    d.DestDir.text = "/typed/nowhere";
    d.OKButtonClick();
    QVERIFY(!d.visible);
    QCOMPARE(w.form.Destination.text, std::string("/typed/nowhere"));
}

void HolvaneFormTest::unreadableProcessListGivesOneDllErrorBox()
{
    Window w;
    w.loadTwo();
    ::setenv("HOLVANE_ENGINE", "/bin/true", 1);
    const std::string noProc = w.m_dir.path("no-proc");
    // Pointing the process list at a missing directory makes the running check fail.
    w.form.processes().directory = noProc;
    w.form.FormCreate({"a.mdb"});
    ::unsetenv("HOLVANE_ENGINE");
    QCOMPARE(w.dialogs.texts("DLL ERROR"),
             std::vector<std::string>{"Could not read the running processes: " + noProc +
                                      ": No such file or directory"});
    // Exactly one box for the whole run, though a.mdb went through the engine check.
    QCOMPARE(w.dialogs.boxes.size(), size_t(1));
    /* Nothing runs, as far as can be told: the engine is started, and the
       run goes on. */
    QCOMPARE(w.memo(), std::string("Creating \"a.xlf\".\nBtrieve Engine Started.\n"
                                   "a.xlf is successfully created.\n\nDone.\n"));

    /* A directory that lists no process is no process list either. */
    std::filesystem::create_directory(noProc);
    // Boxes are cleared so that the second run's single error can be compared alone.
    w.dialogs.boxes.clear();
    ::setenv("HOLVANE_ENGINE", "/bin/true", 1);
    QVERIFY(w.form.OKBtnClick());
    ::unsetenv("HOLVANE_ENGINE");
    QCOMPARE(w.dialogs.texts("DLL ERROR"),
             std::vector<std::string>{"Could not read the running processes: " + noProc + ": it lists no process"});
}

void HolvaneFormTest::windowAndBatchWriteTheSameFiles()
{
    Window w;
    w.loadTwo();
    Message params = message(0, 3, "Value %d of %s, %q");
    params.params = 2;
    params.translation = "Wert <2> von <1> <3>";
    params.note = "It's\tnoted";
    QCOMPARE(w.loadExport("c.mdb", {}, {params, message(0, 4, "Tab\there")}), std::string());
    QCOMPARE(w.loadExport("dup.mdb", {}, {message(0, 7, "x"), message(0, 7, "y")}), std::string());
    // "../" because each run's current directory is a subdirectory. dup.mdb fails on its duplicate
    // number and missing.mdb does not exist, so both paths must agree on failures too.
    const std::vector<std::string> files = {"../a.mdb", "../b.mdb", "../c.mdb", "../dup.mdb", "../missing.mdb"};
    for (const char *dir : {"batch", "window"})
        std::filesystem::create_directory(w.m_dir.path(dir));

    std::vector<std::string> args = {"--batch"};
    args.insert(args.end(), files.begin(), files.end());
    // The batch program runs with --batch in the batch directory and writes its output there.
    const auto batch = test_files::runProgram(TOOLCHAIN_BIN_DIR "/holvane", w.m_dir.path("batch"), args);
    // Failed files give exit code 1 but print nothing on stderr.
    QCOMPARE(batch.exitCode, 1);
    QCOMPARE(batch.errors, std::string());

    // The window writes where the current directory is. The directory is changed back before the
    // checks, and a failed change stops the test before the run.
    QCOMPARE(::chdir(w.m_dir.path("window").c_str()), 0);
    w.form.FormCreate(files);
    QCOMPARE(::chdir(w.m_dir.path().c_str()), 0);

    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(w.m_dir.path("batch")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the three good databases give an .xlf. The failed ones leave nothing.
    QCOMPARE(names, (std::vector<std::string>{"Holvane.log", "a.xlf", "b.xlf", "c.xlf"}));
    for (const std::string &name : names) {
        const std::string window = w.m_dir.path("window/" + name);
        QVERIFY2(std::filesystem::exists(window), name.c_str());
        // Byte-for-byte equal, the log file included.
        QVERIFY2(readFile(window) == readFile(w.m_dir.path("batch/" + name)), name.c_str());
    }
    // Makes sure the compared logs also hold this line, so equal files cannot both be missing it.
    QVERIFY(readFile(w.m_dir.path("window/Holvane.log")).find("Unrecognized Parameter Specs") != std::string::npos);

    /* The window shows what the batch prints, a line for each line. */
    std::string printed = batch.output;
    // The batch output is compared with the memo after CR LF is turned into LF.
    for (size_t at; (at = printed.find("\r\n")) != std::string::npos;)
        printed.replace(at, 2, "\n");
    QCOMPARE(w.memo(), printed);
}

QTEST_MAIN(HolvaneFormTest)
#include "HolvaneFormTest.moc"
