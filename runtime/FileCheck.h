/* FileCheck.h - a message file's format, header and slot table, checked whole before any text is read */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace msgfile {

enum class Format { Tvm = 1, DvSysMsg = 2, ZuvAve = 3 };

/* What the check found. Offsets are bytes from the start of the file. */
struct Layout {
    Format format = Format::Tvm;
    size_t slotBase = 0;    /* the slot table's first byte; slots count from here */
    uint32_t slots = 0;     /* S: one slot per message number (ZUVAve's end slot not counted) */
    int language = -1;      /* the header's language ID (TVM, ZUVAve); -1 in DVSysMsg */
    std::string description; /* the header's product description, "" in DVSysMsg */
};

/* The four bytes that start a reorder block, then W, then W positions. */
constexpr char ReorderMark[4] = {'L', 'D', 'H', '!'};

/* Checks the bytes of a message file, data[0..size), and fills layout.
   first is the message number of slot 0 (0 or 1), used in reasons only.
   Answers false with the reason, one line naming the check, the slot (its
   index and message number) and the byte offsets. Once it answers true:
     - every slot of the table lies in the file;
     - every text (slot k's offset from slotBase, slotOffset) starts after
       the slot table and has a zero byte before the end of the file, in a
       ZUVAve file exactly at the byte before the next slot's text;
     - every text that starts with ReorderMark has W >= 1 and W positions
       from 1 to W before its terminator.
   Reads nothing outside data[0..size), and each byte of the texts at most
   once for a text's end (a text shared by many slots is not read again). */
bool checkFile(const unsigned char *data, size_t size, int first, Layout &layout, std::string &reason);

/* The absolute offset of slot k's text; k may be slots (ZUVAve's end slot). */
uint64_t textOffset(const unsigned char *data, const Layout &layout, uint64_t k);

/* 32-bit little-endian at data. */
inline uint32_t le32(const unsigned char *data)
{
    return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

} // namespace msgfile
