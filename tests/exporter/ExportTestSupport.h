/* ExportTestSupport.h - records, writer runs and expected file bytes for the exporter's tests */
#pragma once

#include "Pellora.h"
#include "TMsgExp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace exporttest {

/* A record as the library holds it after loading: stored texts with
   placeholders and escapes. */
struct Msg {
    char type;
    int num;
    const char *source;
    const char *target = "";
    int numParams = 0;
    int translate = 1;
    int internalOnly = 0;
};

inline void loadRecords(const std::vector<Msg> &msgs)
{
    CleanUp();
    Init();
    for (const Msg &m : msgs) {
        Rec_Info rec{};
        rec.dataType = m.type;
        rec.msgNum = m.num;
        rec.translate = m.translate;
        rec.numParams = m.numParams;
        rec.internalOnly = m.internalOnly;
        rec.flags = RF_LOADED;
        strncpy(rec.source, m.source, sizeof rec.source - 1);
        strncpy(rec.target, m.target, sizeof rec.target - 1);
        char buf[3000] = "";
        ASSERT_EQ(AddRecord(&rec, buf), 1) << buf;
    }
}

/* The exporter under test with a registered message buffer. */
struct Exporter {
    char buf[3000] = "";
    TMsgExp exp;
    Exporter()
    {
        SetMsgBufSize(buf, sizeof buf);
        exp.msgBuf = buf;
    }
    ~Exporter() { SetMsgBufSize(buf, 0); }
    Exporter(const Exporter &) = delete;
    Exporter &operator=(const Exporter &) = delete;
};

/* Applies flag letters in order after the format's word sizes. */
inline void setUp(TMsgExp &exp, int format, std::string_view flags)
{
    exp.SetWordSizes(MsgFileFormats[format]);
    for (char f : flags)
        EXPECT_EQ(exp.ApplyFlag(f), 1) << f;
}

struct Product {
    const char *name = "SERVER";
    int langId = 4;
    const char *version = "5.0";
    const char *label = "1.0";
};

/* Runs a writer into an anonymous file and returns the file's bytes;
   result receives the writer's return value. */
inline std::string writeFile(TMsgExp &exp, int format, int count, char type, int &result,
                             const Product &p = {})
{
    const int fd = memfd_create("msgfile", 0);
    EXPECT_GE(fd, 0);
    switch (format) {
    case 0: result = exp.TVM(fd, count, type, p.name, p.langId, p.version, p.label); break;
    case 1: result = exp.DVSysMsg(fd, count, type, p.name, p.langId, p.version, p.label); break;
    default: result = exp.ZUVAve(fd, count, type, p.name, p.langId, p.version, p.label); break;
    }
    std::string bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return bytes;
}

/* ---- Expected bytes, spelled out field by field ---- */

inline std::string le32(std::initializer_list<uint32_t> values)
{
    std::string out;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

/* A text field: text, then zero bytes up to size. */
inline std::string field(std::string_view text, size_t size)
{
    std::string out(text);
    out.resize(size, '\0');
    return out;
}

/* Zero-terminated texts one after the other. */
inline std::string texts(std::initializer_list<std::string_view> list)
{
    std::string out;
    for (std::string_view t : list) {
        out += t;
        out += '\0';
    }
    return out;
}

inline std::string tvmHeader(uint32_t slots, std::string_view description = "SERVER 5.0, Tran 1.0",
                             uint32_t langId = 4)
{
    return "Tervane Message File: " + field(std::string(description) + "\n\x1a", 79) + "\x1a" +
           le32({1, langId, slots, 0});
}

/* The banner this project writes into every DVSysMsg file. */
inline std::string dvHeader()
{
    return field("Dravik System Message Data File\r\n", 107) + std::string("\x1a\x01\x23\xfa\x02\x01\x00", 7);
}

inline std::string zuvHeader(uint32_t messages, uint32_t version = 5,
                             std::string_view description = "SERVER 5.0, Tran 1.0", uint32_t langId = 4)
{
    return "DOS Client Message File: " + field(std::string(description) + "\n\x1a", 76) + "\x1a" +
           le32({1, langId, version, messages});
}

} // namespace exporttest
