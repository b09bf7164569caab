/* MdbConverter.cpp - a conversion run: names, the database opened, header and messages, the XLIFF file */
#include "MdbConverter.h"

#include "Engine.h"
#include "FileCase.h"
#include "Pellora.h"
#include "Placeholders.h"
#include "TMdb.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

/* Room for the library's lines about the longest paths. */
constexpr size_t MsgBufSize = 16384;

/* Clears the run's reader and log when the run ends, however it ends. */
template <class T>
class RunField {
public:
    // Points the member at the run's local object until the end of ConvertDatabase. Every early
    // return clears it, so Log and the other members never use a reader or log that is gone.
    RunField(T *&field, T *value) : m_field(field) { m_field = value; }
    ~RunField() { m_field = nullptr; }
    RunField(const RunField &) = delete;
    RunField &operator=(const RunField &) = delete;

private:
    // A reference to the member pointer itself, so the destructor clears the member and not a
    // copy.
    T *&m_field;
};

/* The value of option "/t" or "/f" (either case) of the option string: up
   to the next '/' or the end, blanks around it dropped; "Not Provided"
   when the option is missing or empty. */
std::string optionValue(const std::string &options, char letter)
{
    // The i + 1 bound keeps options[i + 1] in range while looking for '/' followed by the letter.
    for (size_t i = 0; i + 1 < options.size(); ++i) {
        // OR with 0x20 turns an ASCII capital into lower case, so "/T" matches letter 't'.
        if (options[i] != '/' || (options[i + 1] | 0x20) != letter)
            continue;
        const size_t end = options.find('/', i + 2);
        // Example: "/t MsgLib /f TVM" with 't': end is 10, so substr(2, 8) is " MsgLib ", trimmed
        // to "MsgLib". When there is no later '/', npos takes the rest of the string.
        std::string value = options.substr(i + 2, end == std::string::npos ? end : end - i - 2);
        const size_t first = value.find_first_not_of(' ');
        // An empty or all-blank value stops the scan, so a later option with the same letter is
        // not looked at.
        if (first == std::string::npos)
            break;
        return value.substr(first, value.find_last_not_of(' ') + 1 - first);
    }
    return "Not Provided";
}

/* Renames, never over an existing file, as the platform the files come
   from did. Returns false when the new name is taken or the rename fails. */
bool renameWithoutReplacing(const std::string &from, const std::string &to)
{
    // RENAME_NOREPLACE makes the call fail, with EEXIST, when the target name already exists.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS (the flag is not supported) lead to the fallback; EEXIST and every
    // other error give false.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    /* A file system that cannot rename that way. */
    struct stat st;
    // The fallback renames only when lstat reports that the target does not exist; any other lstat
    // error gives false.
    return ::lstat(to.c_str(), &st) != 0 && errno == ENOENT && std::rename(from.c_str(), to.c_str()) == 0;
}

template <size_t N>
void copyInto(char (&field)[N], const std::string &text)
{
    // Copies at most N - 1 bytes and always terminates the field. Example: N = 4 and "hello" give
    // "hel".
    const size_t n = text.size() < N ? text.size() : N - 1;
    text.copy(field, n);
    field[n] = '\0';
}

} // namespace

// The message buffer is registered with the library together with its size, so the library's error
// text goes into it.
MdbConverter::MdbConverter(WindowSink window)
    : m_window(std::move(window)), m_msgBuf(MsgBufSize, '\0'), m_kind(TOOL_HOLVANE)
{
    SetMsgBufSize(m_msgBuf.data(), m_msgBuf.size());
}

MdbConverter::~MdbConverter()
{
    /* The buffer goes: a later one at its address must not count with its size. */
    SetMsgBufSize(m_msgBuf.data(), 0);
}

void MdbConverter::Log(const std::string &text)
{
    // Outside a run there is no log, and the text is dropped.
    if (m_log)
        m_log->Log(text);
}

bool MdbConverter::ConvertFiles(const std::vector<std::string> &files)
{
    // Every file is tried even after a failure; the result is false if any file failed.
    bool failed = false;
    for (const std::string &file : files) {
        // Empties the shared message buffer so that one file's error text is not appended to
        // another's.
        m_msgBuf[0] = '\0';
        if (!ConvertDatabase(file))
            failed = true;
    }
    if (m_window)
        m_window(failed ? "Done with error." : "Done.");
    return !failed;
}

bool MdbConverter::ConvertDatabase(const std::string &path)
{
    TMdb reader;
    TUtil log(m_window);
    RunField<TMdb> readerField(m_reader, &reader);
    RunField<TUtil> logField(m_log, &log);
    /* Nothing of an earlier run (its counts) carries over. */
    Init();
    log.OpenLogFile();

    // Example: "/data/App.MDB" gives dir "/data/", base "App.MDB", name "App" and extension
    // ".MDB". With no dot, name is the whole base and ".mdb" is assumed.
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = path.substr(dir.size());
    const size_t dot = base.rfind('.');
    const std::string name = base.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : base.substr(dot);
    if (!extension.empty() && !filecase::equalIgnoringCase(extension.c_str(), ".mdb")) {
        Log("----> Error: Specified file is not MDB file.");
        Log("             Please specify MDB file input file.");
        Log("Usage:  HOLVANE [<MDB filename> [<MDB filename> [...]]]");
        return false;
    }
    const std::string dbExtension = extension.empty() ? ".mdb" : extension;
    const std::string dbPath = dir + name + dbExtension;

    std::string prefix = m_settings.destination;
    // An empty destination stays empty, so the XLIFF file is written to the current directory.
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    const std::string output = prefix + name + ".xlf";
    Log("Creating \"" + output + "\".");

    reader.SetLog(&log);
    // The engine is started, if it is registered and not already running, before the database is
    // opened.
    StartEngine(log, m_processes);
    bool created = false;
    if (!reader.OpenDatabase(dbPath.c_str(), 0)) {
        Log("----> Error: " + dbPath + " could not be opened.");
    } else {
        // Short-circuit: each step runs only after the one before it succeeded, and a failing step
        // logs its own error.
        if (BuildHeader(name + dbExtension) && LoadLongNames() && ConvertMessages()) {
            if (!PutCountTypeInfo(MessageBuffer()))
                Log(MessageBuffer());
            else if (!CreateXliff(m_kind, output.c_str(), MessageBuffer()))
                Log(MessageBuffer());
            else
                created = true;
        }
        // The database is closed once it was opened, whether the XLIFF file was created or not.
        reader.CloseDatabase();
    }
    if (created) {
        if (m_settings.nativeSettings)
            RenameForNativeSettings(prefix, name);
        else
            Log(output + " is successfully created.");
        Log("");
        // CleanUp runs on the failure path too, after the database is closed.
        CleanUp();
        return true;
    }
    CleanUp();
    Log(output + " is not created.");
    Log("");
    return false;
}

void MdbConverter::RenameForNativeSettings(const std::string &prefix, const std::string &name)
{
    const std::string output = prefix + name + ".xlf";
    // Example: prefix "out/", name "App" and language name L give "out/App_L.xlf".
    const std::string renamed = prefix + name + "_" + m_languageName + ".xlf";
    if (renameWithoutReplacing(output, renamed)) {
        Log(renamed + " is successfully created.");
        return;
    }
    // When the new name is taken or the rename fails, the file keeps its first name and the user
    // is told to rename it.
    Log(output + " could not be renamed to " + renamed + ".");
    Log("Please change name " + output + " to " + renamed + " manually.");
}

bool MdbConverter::BuildHeader(const std::string &original)
{
    std::string module, version, tran, options;
    int languageId = 0;
    // Any nonzero status is an error code, and the header is not built.
    if (const int status = m_reader->ReadIdRecord(module, languageId, version, tran, options)) {
        Log("----> Error: Could not read ID record, ecode: " + std::to_string(status));
        return false;
    }
    m_languageId = languageId;
    m_languageName = GetLangName(languageId);

    std::string targetLanguage, datatype, category, productName;
    if (m_settings.nativeSettings) {
        m_kind = TOOL_HOLVANE_PLAIN;
        // Example: module "ABC.DEF" gives product name "ABC"; a module without a dot is kept
        // whole.
        productName = module.substr(0, module.find('.'));
        datatype = "xliff";
    } else {
        m_kind = TOOL_HOLVANE;
        productName = module;
        // An empty option string, or "0", means no options: both fields become "Not Provided".
        if (options.empty() || options == "0") {
            datatype = category = "Not Provided";
        } else {
            datatype = optionValue(options, 't');
            category = optionValue(options, 'f');
        }
    }
    if (languageId != 4) /* English: no target language */
        targetLanguage = m_languageName;

    // The header points into this function's local strings, so its pointers are valid only during
    // the CopyHeader call.
    xlfHeader header{};
    header.sourceLanguage = "en";
    header.targetLanguage = targetLanguage.c_str();
    header.original = original.c_str();
    header.datatype = datatype.c_str();
    header.category = category.c_str();
    header.productName = productName.c_str();
    header.productVersion = version.c_str();
    header.tran = tran.c_str();
    header.countType = ' ';
    header.count = 0;
    header.nextCount = nullptr;
    if (!CopyHeader(&header)) {
        Log("----> Error: Unable to set XLIFF Header\n");
        return false;
    }
    return true;
}

bool MdbConverter::LoadLongNames()
{
    int last = 0;
    // Records 1 to last of set 2 are read in order, so entry n - 1 of m_longNames is long name n,
    // as SourceFileName expects.
    if (const int status = m_reader->GetLastNumber(2, last)) {
        Log("----> Error: Could not get last record number, ecode " + std::to_string(status));
        return false;
    }
    m_longNames.clear();
    // One text buffer is reused for every record; emplace_back takes its text up to the zero byte.
    std::vector<char> text(MdbTextSize);
    for (int n = 1; n <= last; ++n) {
        MdbMessage message;
        message.setIndex = 2;
        message.number = n;
        message.text = text.data();
        if (const int status = m_reader->ReadMessage(message, MdbCopyTexts)) {
            Log("----> Error: Could not read message #" + std::to_string(n) + ", ecode " +
                std::to_string(status));
            return false;
        }
        m_longNames.emplace_back(text.data());
    }
    return true;
}

bool MdbConverter::ConvertMessages()
{
    std::vector<char> text(MdbTextSize), translation(MdbTextSize), devNote(MdbNoteSize),
        paramNotes(MdbNoteSize);
    // One record on the heap, reused for every message; ConvertMessage clears it before filling
    // it.
    const auto rec = std::make_unique<Rec_Info>();
    for (const int set : {0, 3}) {
        // first is true only on the first read of each set, so the reader starts that set from its
        // beginning.
        for (bool first = true;; first = false) {
            MdbMessage message;
            message.text = text.data();
            message.translation = translation.data();
            message.devNote = devNote.data();
            message.paramNotes = paramNotes.data();
            const int status = m_reader->ReadNextMessage(set, 0, first, MdbCopyTexts, message);
            // Status 9 ends the set without error; any other nonzero status fails the run.
            if (status == 9)
                break;
            if (status != 0) {
                Log("----> Error: Could not read the messages of set " + std::to_string(set) +
                    ", ecode " + std::to_string(status));
                return false;
            }
            // Skipped messages go on to the next; only Failed stops the run.
            if (ConvertMessage(message, *rec) == Outcome::Failed)
                return false;
        }
    }
    return true;
}

/* The source file name of a message, or the long name it refers to. */
bool MdbConverter::SourceFileName(const MdbMessage &message, std::string &name)
{
    name = message.srcFile;
    if (name.compare(0, 8, "LONGNAME") == 0) {
        /* The number after "LONGNAME."; one that names no entry leaves the
           name as it stands. */
        long n = 0;
        // Example: "LONGNAME.12" reads digits from index 9, so n is 12 and the name becomes
        // m_longNames[11]. The n <= 1000000 check keeps a long digit run from overflowing.
        for (size_t i = 9; i < name.size() && name[i] >= '0' && name[i] <= '9' && n <= 1000000; ++i)
            n = n * 10 + (name[i] - '0');
        if (n >= 1 && static_cast<size_t>(n) <= m_longNames.size())
            name = m_longNames[static_cast<size_t>(n) - 1];
    }
    // The name must fit REC_SRCFILE_SIZE with its terminator; a longer one is an error instead of
    // being cut by copyInto.
    if (name.size() < REC_SRCFILE_SIZE)
        return true;
    Log("----> Error: Msg #" + std::to_string(message.number) + ", source file name longer than " +
        std::to_string(REC_SRCFILE_SIZE - 1) + " bytes: " + name);
    return false;
}

MdbConverter::Outcome MdbConverter::ConvertMessage(const MdbMessage &message, Rec_Info &rec)
{
    // Cleared first, so a skipped or failed message leaves no fields from the message before it.
    rec.translate = 0;
    rec.paramsNotes[0] = rec.note[0] = rec.source[0] = rec.target[0] = '\0';
    rec.lengthPreceded = rec.internalOnly = rec.flags = 0;
    if (message.number == -1)
        return Outcome::Skipped;
    const std::string number = std::to_string(message.number);
    std::string text = message.text;
    // A length-preceded message (flag 0x0002) with empty text fails the whole run.
    if ((message.flags & 0x0002) && text.empty()) {
        Log("---->Error: Cannot have a NULL string that is length preceded");
        Log("---->String #" + number);
        return Outcome::Failed;
    }
    rec.translate = (message.flags & 0x0001) ? 1 : 0;
    rec.lengthPreceded = (message.flags & 0x0002) ? 1 : 0;
    rec.internalOnly = (message.flags & 0x0080) ? 1 : 0;

    /* The translation is XML-escaped by the library when it writes the
       file, like every text: not here as well. */
    std::string translation = message.translation;
    // Placeholders are checked only when the message declares parameters; their problems are
    // warnings and never stop the run.
    if (message.paramCount != 0) {
        std::string unrecognised, notMade;
        MakePlaceholders(text, unrecognised, notMade);
        if (!unrecognised.empty())
            Log("---->Warning: Msg #" + number + ", " + unrecognised + "\n");
        if (!notMade.empty())
            Log("---->Warning: Msg #" + number + ", " + notMade);
        if (!MatchTranslationParams(text, translation))
            Log("---->Warning: Msg #" + number +
                ", Parameter(s) in translation is unmatched with the original message.");
    }
    // EscapeC returns false when the escaped text had to be cut; that gives a warning, not a
    // failure.
    if (!TUtil::EscapeC(text, MdbTextSize))
        Log("---->Warning: Msg #" + number + ", text cut to 1999 bytes: its escapes do not fit");
    if (!TUtil::EscapeC(translation, MdbTextSize))
        Log("---->Warning: Msg #" + number + ", translation cut to 1999 bytes: its escapes do not fit");

    /* Notes of at most 399 bytes: their escapes and doubled quotes always fit. */
    std::string note = message.devNote;
    TUtil::EscapeControls(note);
    TUtil::DoubleApostrophes(note, MdbTextSize);
    std::string paramNotes = message.paramNotes;
    // Parameter notes are cut to MaxTextLength before escaping, which keeps them within the
    // comment's bound.
    if (paramNotes.size() > MaxTextLength)
        paramNotes.resize(MaxTextLength);
    TUtil::EscapeControls(paramNotes);
    TUtil::DoubleApostrophes(paramNotes, MdbTextSize);

    std::string srcFile;
    if (!SourceFileName(message, srcFile))
        return Outcome::Failed;

    // Set index 3 gives data type 'M'; any other set gives 'S'.
    rec.dataType = message.setIndex == 3 ? 'M' : 'S';
    rec.msgNum = message.number;
    copyInto(rec.srcFile, srcFile);
    rec.lineNum = message.lineNumber;
    // Lengths above 1999 are capped at 1999.
    rec.maxBytes = message.maxLength > 1999 ? 1999 : message.maxLength;
    rec.numParams = message.paramCount;
    copyInto(rec.paramsNotes, paramNotes);
    copyInto(rec.note, note);
    copyInto(rec.source, text);
    copyInto(rec.target, translation);
    rec.flags = RF_CURRENT;
    // A refused record is reported as a duplicate number: that line goes after the library's text
    // in the buffer, the buffer is logged, and the run fails.
    if (!AddRecord(&rec, MessageBuffer())) {
        AppendMsgBuf(MessageBuffer(), ("Error: Duplicate message #" + number + "\n").c_str());
        Log(MessageBuffer());
        return Outcome::Failed;
    }
    return Outcome::Added;
}
