/* Extract.cpp - the extractor's run: every source through its scanner, then the library's write */
#include "DisregardList.h"
#include "JoiningMacros.h"
#include "MessageTable.h"
#include "MessageIndex.h"
#include "Scanners.h"
#include "SourceKinds.h"

#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

using extractor::SourceKind;

int runScanner(TMsgExtr &x, SourceKind kind, const std::string &path, int nestedComments,
               int autoTag)
{
    switch (kind) {
    case SourceKind::CLike:
        return ScanCSource(x, nestedComments, autoTag);
    case SourceKind::Assembler:
        return ScanAssembler(x);
    case SourceKind::MessageLibrary:
        return ReadLibraryFile(x, path.c_str());
    case SourceKind::LoadDefinition:
        return ScanLoadDefinition(x);
    case SourceKind::Unknown:
        break;
    }
    return 0;
}

/* One source of the list. Returns 0 when the run must end: the source
   cannot be read or copied (ending the run, rather than reading it as
   empty, keeps an update from deleting every message of the file), or
   its scanner failed. */
int extractFile(TMsgExtr &x, const SrcName &node, int file, int writeMode, int nestedComments, int autoTag)
{
    x.newMessageInFile = 0;
    x.fileInRun = file;
    int mode = writeMode;
    std::string path = node.name ? node.name : "";
    if (path.size() > TMsgExtr::MaxPathLength) {
        x.Report("Error: Path " + path + " is longer than 254 characters\r\n");
        return 0;
    }
    const extractor::PathParts parts = extractor::splitPath(path);
    std::memcpy(x.srcName, parts.fileName.c_str(), parts.fileName.size() + 1);

    const SourceKind kind = extractor::kindOf(parts.ext);
    if (kind == SourceKind::Unknown) {
        x.Report(std::string("Error: Do not know how to process ") + x.srcName + ".\r\n");
        return 0;
    }
    /* Records name their file in 51 bytes; a longer name could not be
       matched again in the next update. */
    if (parts.fileName.size() > TMsgExtr::MaxSrcNameLength) {
        x.Report("Error: File name " + parts.fileName + " is longer than 51 characters\r\n");
        return 0;
    }
    if (kind == SourceKind::MessageLibrary) {
        /* A .MLH argument reads the .MLC of the same name, and the records
           name the .MLC. */
        mode = TMsgExtr::NoOutput;
        path.back() = 'C';
        x.srcName[parts.fileName.size() - 1] = 'C';
    }

    if (!x.OpenSource(path.c_str(), kind == SourceKind::MessageLibrary))
        return 0;
    if (!x.OpenOutput(mode, parts.dirBase.c_str(), path.c_str())) {
        x.CloseSource();
        return 0;
    }
    int ok = runScanner(x, kind, path, nestedComments, autoTag);
    if (x.srcReadError) {
        x.Report("Error: Reading " + path + ".  errno = " + std::to_string(x.srcReadError) +
                 "\r\n");
        ok = 0;
    }
    if (!ok)
        x.newMessageInFile = 0;
    /* The copy ends where a 0x1A byte ended the scan; what follows it must
       not be lost by replacing the source. */
    if (ok && mode == TMsgExtr::ReplaceSource && x.newMessageInFile && !x.AtEndOfSource()) {
        x.Report("Error: " + path + " is not replaced: a 0x1A byte ends it before its end\r\n");
        x.newMessageInFile = 0;
    }
    x.CloseSource();
    const std::string copyPath = x.tempPath;
    x.FinishOutput(mode, path.c_str());
    /* A copy cut off where the scan failed is no tagged copy. */
    if (!ok && mode == TMsgExtr::KeepCopy && !copyPath.empty())
        unlink(copyPath.c_str());
    /* A copy that could not be written ends the run, as a write that
       fails during the scan does. */
    if (x.copyIncomplete)
        ok = 0;
    /* The library walks every record to find the file's unmatched ones;
       the index knows when there are none, so that a run over many files
       costs no walk per file. */
    const char *given = node.name ? node.name : "";
    if (!x.matchIndex || x.matchIndex->hasUnmatched(given))
        CheckDeletedMessage(given);
    return ok;
}

/* The name a record keeps of its source, as the library compares it: the
   base name's first 50 characters, letter case aside. */
std::string sourceKey(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\:");
    std::string key(path.substr(slash == std::string_view::npos ? 0 : slash + 1).substr(0, 50));
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool sameFile(const char *a, const char *b)
{
    struct stat sa {}, sb {};
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

/* Messages remember their source by its name alone, so two different files
   of one name would become one source, and an update of one would delete
   the other's messages. Such a run is refused before anything is read or
   written. The same file named twice is one source. */
bool distinctNames(TMsgExtr &x, const SrcName *sources)
{
    std::unordered_map<std::string, const char *> seen;
    for (const SrcName *node = sources; node; node = node->next) {
        const char *path = node->name ? node->name : "";
        const auto [at, added] = seen.emplace(sourceKey(path), path);
        if (!added && std::strcmp(at->second, path) != 0 && !sameFile(at->second, path)) {
            x.Report(std::string("Error: ") + at->second + " and " + path +
                     " have the same file name; the messages of a file are known by its name "
                     "alone, so name only one of them in a run.\r\n");
            return false;
        }
    }
    return true;
}

} // namespace

void TMsgExtr::LearnMacros(const SrcName *sources, int nestedComments)
{
    macros = std::make_unique<extractor::JoiningMacros>();
    int file = 0;
    for (const SrcName *node = sources; node; node = node->next, ++file) {
        const std::string path = node->name ? node->name : "";
        if (path.size() > MaxPathLength || extractor::kindOf(extractor::splitPath(path).ext) != SourceKind::CLike)
            continue;
        /* Only a regular file is read twice (a pipe would be emptied). */
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        fileInRun = file;
        silent = true;
        const int opened = OpenSource(path.c_str());
        silent = false;
        if (opened)
            LearnCMacros(*this, nestedComments);
        CloseSource();
    }
}

int TMsgExtr::FinalCheck()
{
    if (!GetFirstRecord()) {
        Report("Error: no message was extracted from source file(s).\r\n");
        return 0;
    }
    int fixed = 0;
    for (PelRecord *handle = GetFirstRecord(); handle; handle = GetNextRecord(handle)) {
        RecordFields rec{};
        ReadRecord(handle, &rec);
        if (rec.dataType != 'S' && rec.dataType != 'M')
            continue;
        const int count = CountParams(rec.source, rec.lengthPreceded);
        if (count != rec.numParams) {
            rec.numParams = count;
            if (!ChangeRecord(handle, &rec, msgBuf))
                return 0;
            ++fixed;
        }
    }
    if (fixed)
        Report(std::to_string(fixed) + " incorrect parameter counts were fixed\r\n");
    return 1;
}

int TMsgExtr::Extract(SrcName *sources, int writeMode, const char *xliffName, int nestedComments,
                      int equateArg, int autoTag, int maxLengthArg, int skipLengthCheckArg,
                      int create, int toolId)
{
    /* Whatever the outcome, the disregard texts and the buffers of this run
       do not outlive it. */
    struct RunEnd {
        TMsgExtr &x;
        ~RunEnd()
        {
            x.FlushWarnings();
            extractor::clearDisregardList();
            x.FreeSpaceBuffer();
            x.matchIndex.reset();
            x.macros.reset();
            x.DropReplacements();
        }
    } runEnd{*this};

    try {
        equate = equateArg;
        maxLength = maxLengthArg;
        skipLengthCheck = skipLengthCheckArg;
        if (!distinctNames(*this, sources))
            return 0;
        BeginMatching();
        /* Under -x no plain literal is wrapped: no macro needs knowing. */
        if (autoTag)
            LearnMacros(sources, nestedComments);
        int file = 0;
        for (const SrcName *node = sources; node; node = node->next, ++file)
            if (!extractFile(*this, *node, file, writeMode, nestedComments, autoTag))
                return 0;
        /* The scanners' warnings come before the lines of the library's calls. */
        FlushWarnings();

        extractor::clearDisregardList();
        if (!FinalCheck() || !PutCountTypeInfo(msgBuf))
            return 0;
        FreeSpaceBuffer();
        ChangeParmsAndCtrls(msgBuf);
        const int written =
            create ? CreateXliff(toolId, xliffName, msgBuf) : UpdateXliff(toolId, 0, msgBuf);
        /* The sources take their numbers only once the XLIFF file knows
           them: a run that fails leaves every source as it was. */
        if (written == 1)
            ReplaceSources();
        return written;
    } catch (const std::bad_alloc &) {
        CloseSource();
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
}
