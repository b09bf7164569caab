/* MessageCells.h - what a row of the message list shows, and the order of rows by a column */
#pragma once

#include "XlfMessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace edrane {

/* The columns of the message list, in their order. */
enum Column { ColMsgType, ColMsgNumber, ColSourceFile, ColFlags, ColText, ColNotes, ColumnCount };

/* Six characters, each its letter when the condition holds, else '.':
   T translate, L length preceded, X translated (a target), N a note,
   P parameter notes, I internal only. T..N.. is a message to translate
   that has a note and nothing else. */
std::string FlagString(const XlfMessage &message);

/* How many bytes of a text its length prefix takes: its first character,
   which is one byte, a longer UTF-8 character, or the C escape a control
   byte is held as (\x05, \n, \\). */
size_t LengthPrefixSize(std::string_view text);

/* The source text as the list shows it: without the length prefix of a
   length-preceded message. */
std::string_view ShownSource(const XlfMessage &message);

/* The text of a cell (UTF-8): the type, the number, the source file, the
   flags, the source text and the note, the last two in their display form. */
void CellText(const XlfMessage &message, int column, std::string &out);

/* Compares two rows by a column, ascending: the message number as a
   number, every other column as a byte string (case-sensitive, so Z comes
   before a). Negative, zero or positive. */
int CompareRows(const XlfMessage &a, const XlfMessage &b, int column);

/* Sorts the rows by a column as CompareRows orders them; rows with equal
   keys keep their order. newRowOf, when given, receives for every old row
   its new one. */
void SortRows(std::vector<XlfMessage *> &rows, int column, std::vector<int> *newRowOf = nullptr);

} // namespace edrane
