/* UserMessages.cpp - message_open and message_text: the program's messages in the user's language */
#include "MsgFile.h"

#include "Languages.h"
#include "MsgFileObject.h"
#include "PrintfFormat.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

using namespace msgfile;

namespace {

/* The file message_text reads, and every file message_open opened: each
   stays open, and its texts valid, until MsgFileCloseMessages. */
std::atomic<MsgFile *> current{nullptr};
// Serializes message_open against MsgFileCloseMessages, which both change the list of opened
// files; message_text never takes it and reads only current.
std::mutex opening;

std::vector<MsgFile *> &openedFiles()
{
    // Allocated once and never deleted, so no destructor runs on the list at process exit.
    static auto *files = new std::vector<MsgFile *>;
    return *files;
}

} // namespace

extern "C" {

int message_open(const char *directory, const char *base_name)
{
    try {
        std::lock_guard<std::mutex> lock(opening);
        // Cleared first, so message_text answers fallbacks during the search and after one that
        // finds nothing; files opened earlier stay listed, keeping their texts valid.
        current.store(nullptr, std::memory_order_release);
        if (!directory || !base_name)
            return 0;
        const std::vector<std::string> codes = userLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                             std::getenv("LC_MESSAGES"), std::getenv("LANG"));
        bool refused = false;
        for (const std::string &code : codes) {
            // Directory "/usr/share/myprog", base name "myprog" and code "de" give
            // "/usr/share/myprog/myprog_de.msg".
            const std::string path = std::string(directory) + "/" + base_name + "_" + code + ".msg";
            std::string reason;
            bool missing = false;
            MsgFile *file = openPath(path.c_str(), MSGFILE_CSTRING, languageIdOf(code), nullptr, reason, missing);
            if (!file) {
                // Only a file that exists but fails sets refused: -1 means some file was found and
                // none accepted, 0 that none was there.
                refused = refused || !missing;
                continue;
            }
            try {
                openedFiles().push_back(file);
            } catch (...) {
                // An unlisted file would never be closed; the rethrow reaches the outer catch,
                // which answers -1.
                MsgFileClose(file);
                throw;
            }
            current.store(file, std::memory_order_release);
            return 1;
        }
        return refused ? -1 : 0;
    } catch (...) {
        return -1;
    }
}

const char *message_text(int number, const char *fallback)
{
    MsgFile *file = current.load(std::memory_order_acquire);
    if (!file)
        return fallback;
    const char *text = MsgFileText(file, number);
    if (!text)
        return fallback;
    try {
        if (formatMatches(text, fallback ? fallback : ""))
            return text;
    } catch (...) {
    }
    return fallback;
}

void MsgFileCloseMessages(void)
{
    current.store(nullptr, std::memory_order_release);
    try {
        std::lock_guard<std::mutex> lock(opening);
        for (MsgFile *file : openedFiles())
            MsgFileClose(file);
        openedFiles().clear();
    } catch (...) {
    }
}

} // extern "C"
