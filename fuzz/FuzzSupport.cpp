/* FuzzSupport.cpp - scratch files, the message buffer and the reset between inputs */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {
namespace {

// Prefers /dev/shm when it is a directory this process may write to, otherwise TMPDIR when it is
// set and not empty, otherwise /tmp.
std::string scratchDir()
{
    struct stat info {};
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char *tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

/* Names handed out, removed at exit with whatever the tool chain left
   beside them (a backup, a half-written new file). */
std::map<std::string, std::string> &names()
{
    // The map lives on the heap and is never freed, so the exit handler registered during this
    // first call can still walk it at exit.
    static std::map<std::string, std::string> *made = [] {
        auto *m = new std::map<std::string, std::string>;
        // At exit each handed-out path is unlinked together with its _OLD, _NEW and _NEW1
        // neighbours; a failed unlink is ignored.
        std::atexit([] {
            for (const auto &entry : names())
                for (const char *suffix : {"", "_OLD", "_NEW", "_NEW1"})
                    unlink((entry.second + suffix).c_str());
        });
        return m;
    }();
    return *made;
}

} // namespace

MsgBuffer::MsgBuffer()
{
    buf[0] = '\0';
    SetMsgBufSize(buf, sizeof buf);
}

void freshLibrary()
{
    // CleanUp comes before Init so that the records and header of the previous input are dropped,
    // not carried into the next one.
    CleanUp();
    Init();
}

const std::string &scratchFile(const std::string &tag)
{
    auto &made = names();
    auto found = made.find(tag);
    // The first call for a tag builds the path, e.g. "editor.xlf" in process 4242 gives
    // "/dev/shm/fuzz-4242-editor.xlf"; later calls return that stored string, and the reference
    // stays valid because std::map never moves its nodes.
    if (found == made.end())
        found = made.emplace(tag, scratchDir() + "/fuzz-" + std::to_string(getpid()) + "-" + tag)
                    .first;
    return found->second;
}

void putFile(const std::string &path, std::string_view bytes)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    // A short write or a failed close also counts as failure, so a half-written input never
    // reaches a target.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::string contentOf(const std::string &path)
{
    std::string bytes;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char block[4096];
    // Reads in 4096-byte blocks until fread returns 0, at the end or on an error, so a read error
    // yields the bytes read so far.
    for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;)
        bytes.append(block, got);
    std::fclose(f);
    return bytes;
}

int emptyMemoryFile()
{
    // Created once per process; every call truncates it to zero and rewinds it, so each writer
    // starts on an empty file.
    static int fd = memfd_create("fuzz-output", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
        std::perror("memfd");
        std::abort();
    }
    return fd;
}

void scanLikeACreateRun(const char *srcName, std::string_view source, ScanOptions options,
                        const std::function<int(TMsgExtr &)> &scan)
{
    static MsgBuffer msg;
    freshLibrary();
    msg.clear();
    xlfHeader header{};
    header.sourceLanguage = "en";
    header.datatype = "CString";
    header.category = "TVM";
    header.productName = "FUZZ";
    header.productVersion = "1.0";
    header.tran = "1.0";
    header.countType = ' ';
    CopyHeader(&header);

    int ok = 0;
    {
        // The extractor lives in its own block, so it is gone before the counts, the normalisation
        // and the XLIFF file are made.
        TMsgExtr x;
        x.msgBuf = msg.buf;
        std::strncpy(x.srcName, srcName, sizeof x.srcName - 1);
        x.equate = options.equate() ? 1 : 0;
        // Length checking is on only with bit 3; bit 4 sets a maximum length of 40, otherwise 0.
        x.skipLengthCheck = options.lengthCheck() ? 0 : 1;
        x.maxLength = options.maxLength() ? 40 : 0;
        x.BeginMatching();
        std::string copy;
        x.OpenSourceMemory(source);
        x.OpenOutputMemory(copy);
        ok = scan(x);
        x.CloseSource();
        // The source is closed and the output finished even after a failed scan; FinalCheck runs
        // only after a successful one.
        x.FinishOutput(TMsgExtr::KeepCopy, "");
        if (ok)
            ok = x.FinalCheck();
    }
    if (ok && PutCountTypeInfo(msg.buf)) {
        ChangeParmsAndCtrls(msg.buf);
        const std::string &path = scratchFile("scanned.xlf");
        if (CreateXliff(TOOL_KORTEL, path.c_str(), msg.buf)) {
            // The library is emptied before the reload, so the written file is read into a fresh
            // state rather than on top of the records that produced it.
            freshLibrary();
            msg.clear();
            if (!LoadXliff(path.c_str(), msg.buf)) {
                /* FUZZ_KEEP names a copy of the file to look at. */
                if (const char *keep = std::getenv("FUZZ_KEEP"))
                    std::system(("cp '" + path + "' '" + keep + "'").c_str());
                broken("the XLIFF file of a scanned source does not load", msg.buf);
            }
        }
    }
    CleanUp();
}

void checkLdifLines(const std::string &ldif)
{
    size_t from = 0;
    while (from < ldif.size()) {
        // A last line without a newline ends at the string's end and is still checked.
        size_t end = ldif.find('\n', from);
        if (end == std::string::npos)
            end = ldif.size();
        const std::string_view line(ldif.data() + from, end - from);
        from = end + 1;
        if (line.empty() || line == "-" || line == "(not LDIF)")
            continue;
        const size_t colon = line.find(':');
        // A colon at position 0 means an empty type; no colon means no value.
        if (colon == 0 || colon == std::string_view::npos) {
            std::fprintf(stderr, "a line of the LDIF is no type and value: %.*s\n", static_cast<int>(line.size()),
                         line.data());
            std::abort();
        }
        for (size_t i = 0; i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            // Each byte of the type must be printable ASCII other than space.
            if (c <= 0x20 || c >= 0x7F) {
                std::fprintf(stderr, "a type of the LDIF holds the byte 0x%02x\n", c);
                std::abort();
            }
        }
    }
}

void broken(const char *what, const char *msgBuf)
{
    std::fprintf(stderr, "\n*** %s\n--- message buffer ---\n%s\n----------------------\n", what,
                 msgBuf ? msgBuf : "");
    std::abort();
}

} // namespace fuzz
