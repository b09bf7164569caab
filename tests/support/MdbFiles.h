/* MdbFiles.h - message database records and record exports made from plain values, for tests and benchmarks */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdb_files {

struct IdRecord {
    std::string module = "MSGS.EXE";
    int language = 6; /* French */
    std::string version = "2.1";
    std::string tran = "1.0";
    std::string options = "/tCString /fTVM";
    size_t size = 136;
};

struct Message {
    int set = 0;
    int number = 1;
    int line = 10;
    int maxLength = 0;
    int params = 0;
    int flags = 0x0001; /* the bits of the texts present are added */
    std::string srcFile = "MAIN.C";
    std::string text;
    std::string translation; /* present when not empty */
    std::string note;
    std::string paramNotes;
    bool shortText = false; /* the text in the fixed part (flag 0x8000) */
};

inline void put16(std::string &r, size_t at, int value)
{
    r[at] = static_cast<char>(value & 0xFF);
    r[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void putText(std::string &r, size_t at, const std::string &text)
{
    r.replace(at, text.size(), text);
}

inline std::string idRecord(const IdRecord &id = {})
{
    std::string r(136, '\0');
    putText(r, 67, id.module);
    put16(r, 80, id.language);
    putText(r, 82, id.version);
    putText(r, 89, id.tran);
    putText(r, 96, id.options);
    r.resize(id.size, '\0');
    return r;
}

inline int flagsOf(const Message &m)
{
    return m.flags | (m.translation.empty() ? 0 : 0x10) | (m.note.empty() ? 0 : 0x20) |
           (m.paramNotes.empty() ? 0 : 0x40) | (m.shortText ? 0x8000 : 0);
}

inline std::string messageRecord(const Message &m)
{
    std::string r(67, '\0');
    put16(r, 0, m.set);
    put16(r, 2 + 2 * m.set, m.number);
    put16(r, 22, m.line);
    put16(r, 24, m.maxLength);
    put16(r, 26, m.params);
    put16(r, 28, flagsOf(m));
    putText(r, 30, m.srcFile);
    if (m.shortText)
        putText(r, 43, m.text);
    else
        r += m.text + '\0';
    for (const std::string *s : {&m.translation, &m.note, &m.paramNotes})
        if (!s->empty())
            r += *s + '\0';
    return r;
}

/* Records in the record manager's export form. */
inline std::string exportOf(const std::vector<std::string> &records)
{
    std::string out;
    for (const std::string &r : records)
        out += std::to_string(r.size()) + "," + r + "\r\n";
    return out + '\x1a';
}

/* An export of the identification record and messages. */
inline std::string exportOf(const IdRecord &id, const std::vector<Message> &messages)
{
    std::vector<std::string> records{idRecord(id)};
    for (const Message &m : messages)
        records.push_back(messageRecord(m));
    return exportOf(records);
}

} // namespace mdb_files
