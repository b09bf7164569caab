/* MsgFileTestSupport.h - message files for the reader's tests: written by kortel from XLIFF, or built byte by byte */
#pragma once

#include "MsgFile.h"
#include "MsgFileObject.h"
#include "RunProgram.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace msgfiletest {

/* One trans-unit; source and target as they stand in the file (escaped,
   placeholders written <x id="1" ts="%s" />). */
struct Unit {
    int id;
    std::string source;
    std::string target;
    int params = 0;
};

/* A translated XLIFF file in the writer's layout. */
inline std::string xliffFile(const std::string &datatype, const std::string &category,
                             const std::string &targetLanguage, const std::vector<Unit> &units)
{
    int count = 0;
    for (const Unit &u : units)
        count = u.id > count ? u.id : count;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                       "<xliff version=\"1.0\">\r\n"
                       "\t<file tool=\"Kortel\" ts=\"mdb\" source-language=\"en\" target-language=\"" +
                       targetLanguage + "\" original=\"X.xlf\" datatype=\"" + datatype + "\" category=\"" + category +
                       "\" product-name=\"PROG\" product-version=\"4.11\">\r\n"
                       "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n"
                       "\t\t\t\t<count count-type=\"" + datatype + "\">" + std::to_string(count) +
                       "</count>\r\n\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n"
                       "\t\t\t\t<prop prop-type=\"Tran\">1.0</prop>\r\n\t\t\t</prop-group>\r\n\t\t</header>\r\n"
                       "\t\t<body>\r\n\t\t\t<group datatype=\"" + datatype + "\">\r\n";
    for (const Unit &u : units)
        text += "\t\t\t\t<trans-unit id=\"" + std::to_string(u.id) + "\" maxbytes=\"0\" translate=\"yes\">\r\n"
                "\t\t\t\t\t<source>" + u.source + "</source>\r\n"
                "\t\t\t\t\t<target>" + u.target + "</target>\r\n"
                "\t\t\t\t\t<prop-group name=\"Dev\">\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Source file\">A.c</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Line number\">1</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Num params\">" + std::to_string(u.params) + "</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Params notes\"></prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">no</prop>\r\n"
                "\t\t\t\t\t\t<prop prop-type=\"Internal only\">no</prop>\r\n"
                "\t\t\t\t\t</prop-group>\r\n"
                "\t\t\t\t\t<note from=\"Dev\"></note>\r\n"
                "\t\t\t\t</trans-unit>\r\n";
    return text + "\t\t\t</group>\r\n\t\t</body>\r\n\t</file>\r\n</xliff>\r\n";
}

/* The translated messages every file holds; 3 and 9 are holes, 5 ends
   as the same text as 2, and 4, 6 and 8 put their parameters in another
   order. */
inline const std::vector<Unit> germanUnits = {
    {1, R"(File <x id="1" ts="%s" /> is full)", R"(Datei <x id="1" ts="%s" /> ist voll)", 1},
    {2, "Size", "Gr\xc3\xb6\xc3\x9f" "e"},
    {4, R"(<x id="1" ts="%s" /> copied by <x id="2" ts="%s" />)",
     R"(<x id="2" ts="%s" /> wurde von <x id="1" ts="%s" /> kopiert)", 2},
    {5, "Size of the disk", "Gr\xc3\xb6\xc3\x9f" "e"},
    {6, R"(<x id="1" ts="%ld" /> files in <x id="2" ts="%s" />)",
     R"(In <x id="2" ts="%s" /> sind <x id="1" ts="%ld" /> Dateien)", 2},
    {7, R"(<x id="1" ts="%d" />%% done)", R"(<x id="1" ts="%d" />% fertig)", 1},
    {8, R"(<x id="1" ts="%-*s" />|<x id="2" ts="%d" />)", R"(<x id="2" ts="%d" /> vor <x id="1" ts="%-*s" />)", 2},
    {10, "Last &amp; least", "Letzte &amp; Kleinste"},
};

/* Writes name.xlf into dir and runs the built kortel -em -t on it, giving
   dir/name.msg. Returns kortel's report when it fails, "" when it succeeds. */
inline std::string exportWithKortel(const test_files::ScratchDir &dir, const std::string &name,
                                    const std::string &xliff)
{
    test_files::writeFile(dir.path() + "/" + name + ".xlf", xliff);
    const test_files::ProgramResult r =
        test_files::runProgram(std::string(TOOLCHAIN_BIN_DIR) + "/kortel", dir.path(),
                               {"-em", "-s" + name + ".xlf", "-o" + name + ".msg", "-t"});
    return r.exitCode == 0 ? "" : r.output + r.errors;
}

struct Closer {
    void operator()(MsgFile *file) const { MsgFileClose(file); }
};
using FilePtr = std::unique_ptr<MsgFile, Closer>;

/* Opens bytes from a heap copy of exactly their size; reason gets why not. */
inline FilePtr openBytes(const std::string &bytes, std::string &reason, int stringType = MSGFILE_CSTRING,
                         int language = MSGFILE_NO_LANGUAGE, const MsgFileWordSizes *sizes = nullptr)
{
    reason.clear();
    return FilePtr(msgfile::openMemory(bytes.data(), bytes.size(), stringType, language, sizes, reason));
}

/* Sets LANG and LANGUAGE (and unsets LC_ALL and LC_MESSAGES) for one
   test, then puts them back and closes what message_open opened. */
class Environment {
public:
    Environment(const char *lang, const char *language = nullptr)
    {
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char *value = std::getenv(name);
            m_saved.push_back({name, value ? value : "", value != nullptr});
            unsetenv(name);
        }
        if (lang)
            setenv("LANG", lang, 1);
        if (language)
            setenv("LANGUAGE", language, 1);
    }
    ~Environment()
    {
        for (const Saved &s : m_saved)
            s.set ? setenv(s.name.c_str(), s.value.c_str(), 1) : unsetenv(s.name.c_str());
        MsgFileCloseMessages();
    }

private:
    struct Saved {
        std::string name, value;
        bool set;
    };
    std::vector<Saved> m_saved;
};

/* ---- Files built byte by byte ---- */

inline std::string le32(uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

inline void putLe32(std::string &bytes, size_t at, uint32_t v) { bytes.replace(at, 4, le32(v)); }

enum class Kind { Tvm, DvSysMsg, ZuvAve };

constexpr size_t SlotBase(Kind k) { return k == Kind::DvSysMsg ? 114 : 118; }

/* A file of the format whose slot k holds texts[k], language in the
   header (but DVSysMsg's). As kortel writes them, a text equal to an
   earlier one is written once in TVM and DVSysMsg and shared. */
inline std::string buildFile(Kind kind, const std::vector<std::string> &texts, uint32_t language = 7)
{
    const uint32_t slots = static_cast<uint32_t>(texts.size());
    const uint32_t tableSlots = slots + (kind == Kind::ZuvAve ? 1 : 0);
    std::string head;
    if (kind == Kind::DvSysMsg) {
        head = "Dravik System Message Data File\r\n";
        head.resize(107, '\0');
        head += std::string("\x1a\x01\x23\xfa\x02\x01\x00", 7);
    } else {
        const std::string banner = kind == Kind::Tvm ? "Tervane Message File: " : "DOS Client Message File: ";
        head = banner + "PROG 4.11, Tran 1.0\n\x1a";
        head.resize(101, '\0');
        head += "\x1a" + le32(1) + le32(language);
        head += kind == Kind::Tvm ? le32(slots) + le32(0) : le32(4) + le32(slots);
    }
    std::string table, body;
    const uint32_t textsFrom = 4 * tableSlots;
    for (size_t k = 0; k < texts.size(); ++k) {
        size_t earlier = 0;
        while (kind != Kind::ZuvAve && earlier < k && texts[earlier] != texts[k])
            ++earlier;
        if (kind != Kind::ZuvAve && earlier < k) {
            table += table.substr(4 * earlier, 4);
            continue;
        }
        table += le32(textsFrom + static_cast<uint32_t>(body.size()));
        body += texts[k] + std::string(1, '\0');
    }
    if (kind == Kind::ZuvAve)
        table += le32(textsFrom + static_cast<uint32_t>(body.size()));
    return head + table + body;
}

} // namespace msgfiletest
