/* Scanners.h - the source scanners Extract chooses by file kind, and their shared decoder */
#pragma once

#include "TMsgExtr.h"

#include <string>

/* Every scanner reads the extractor's open source (ReadChar) to its end,
   writes the tagged copy through WriteChar, hands each message to
   FindOrAddMessage and returns 1 when the end of the file was reached
   without error, 0 after its error line is in msgBuf. Each allocates the
   text buffer it needs for its run and frees it. */

/* C-like files (.C .CPP .H .TXT .Y). nestedComments: -c; autoTag: plain
   string literals become messages (off with -x). */
int ScanCSource(TMsgExtr &extr, int nestedComments, int autoTag);

/* Before C-like files are tagged: learns the function-like macros the
   open source defines and undefines (#define, #undef) into extr.macros
   (made when missing), as the file at extr.fileInRun of the run; reads
   the source as far as it needs (RewindSource reads it again). Writes
   nothing and reports nothing: the scan that follows reports what is
   wrong with the file. ScanCSource then leaves a literal handed to a
   macro that joins it to other text as it is. */
void LearnCMacros(TMsgExtr &extr, int nestedComments);

/* Assembler files (.ASM .386 .INC). */
int ScanAssembler(TMsgExtr &extr);

/* Message-library files: path is the .MLC; the .MLH of the same name (the
   last character changed to H, found ignoring letter case) is opened as
   the second input for the run and closed after it. Writes nothing. */
int ReadLibraryFile(TMsgExtr &extr, const char *path);

/* The reading of ReadLibraryFile over inputs already open: the .MLC as the
   source, the .MLH as the second input (OpenLibrary or OpenLibraryMemory).
   Leaves the second input open. */
int ReadLibraryTable(TMsgExtr &extr);

/* Load-definition files (.LD& .LD$ .DD$). */
int ScanLoadDefinition(TMsgExtr &extr);

/* Decodes the escape sequence after a backslash that has been read and
   written; the bytes of the sequence are copied to the output as they are
   read. Returns its value (1 to 255), 0 for a sequence of value 0, -1 for
   a backslash-newline (no character), or -9 after reporting an error; a
   located error names line, except for hexadecimal and octal ranges, which
   name the current line. pending receives the first byte read past the
   sequence, not yet handled by anyone, or TMsgExtr::NoChar. With copy
   given, the bytes of the sequence are appended to it instead of the
   output (a scanner that holds a literal until it knows how to write it). */
int DecodeEscape(TMsgExtr &extr, int line, int &pending, std::string *copy = nullptr);

/* The values DecodeEscape returns besides a byte. */
constexpr int EscapeNewline = -1;
constexpr int EscapeFailed = -9;
