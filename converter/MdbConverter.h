/* MdbConverter.h - conversion runs: one message database becomes one XLIFF file */
#pragma once

#include "Engine.h"
#include "TUtil.h"

#include <memory>
#include <string>
#include <vector>

class TMdb;
struct MdbMessage;
struct Rec_Info;

/* The choices of the converter's window that steer a run. */
struct ConverterSettings {
    /* The directory the XLIFF files go to; empty: the current directory. */
    std::string destination;
    /* The files are named NAME_LANG.xlf, without ts and category, for
       local use rather than delivery. */
    bool nativeSettings = false;
};

/* What the converter's window holds for its runs. The runs go one after
   the other; each writes every line to the window (through the sink given
   here) and to the log file "Holvane.log". Each run starts from a freshly
   initialised XLIFF library and leaves it cleaned up. */
class MdbConverter {
public:
    explicit MdbConverter(WindowSink window);
    ~MdbConverter();
    MdbConverter(const MdbConverter &) = delete;
    MdbConverter &operator=(const MdbConverter &) = delete;

    ConverterSettings &Settings() { return m_settings; }
    /* Where the engine start looks for the running programs. */
    ProcessSource &Processes() { return m_processes; }

    /* Converts each file in order (the message buffer emptied before each),
       then shows "Done." or, when any run failed, "Done with error." in the
       window only. Returns true when every run succeeded. */
    bool ConvertFiles(const std::vector<std::string> &files);

    /* One whole run; true when the XLIFF file was written. */
    bool ConvertDatabase(const std::string &path);
    /* The XLIFF header from the identification record. */
    bool BuildHeader(const std::string &original);
    /* The long source-file names (set 2). */
    bool LoadLongNames();
    /* Every message of set 0, then set 3, handed to the library. */
    bool ConvertMessages();

    /* The text the library operations report into. */
    char *MessageBuffer() { return m_msgBuf.data(); }

private:
    enum class Outcome { Added, Skipped, Failed };
    Outcome ConvertMessage(const MdbMessage &message, Rec_Info &rec);
    bool SourceFileName(const MdbMessage &message, std::string &name);
    void RenameForNativeSettings(const std::string &prefix, const std::string &name);
    void Log(const std::string &text);

    WindowSink m_window;
    ConverterSettings m_settings;
    ProcessSource m_processes;
    /* The current run's reader and log; null between runs. */
    TMdb *m_reader = nullptr;
    TUtil *m_log = nullptr;
    /* Entry n (from 1) at index n - 1: the text of record n of set 2. */
    std::vector<std::string> m_longNames;
    std::string m_languageName;
    int m_languageId = 0;
    std::vector<char> m_msgBuf;
    int m_kind;
};
