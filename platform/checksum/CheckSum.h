/* CheckSum.h - the checksum library: a number computed from a file's content, and an exact comparison */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define CHECKSUM_API __attribute__((visibility("default")))

/* The CRC-32 (the IEEE 802.3 polynomial, as zip and PNG use it) of the
   file's bytes, as an int. The same content always gives the same number.
   Different contents give different numbers except with a chance of one in
   2^32: a caller that must know two files differ compares them with
   SameFileContent when their checksums agree. A file that cannot be read
   (or a null name) gives 0, as an empty file does. */
CHECKSUM_API int CheckSum(const char *fileName);

/* Compares two files byte for byte. Returns 1 when they hold the same
   bytes, 0 when they differ, -1 when either cannot be read (or a name is
   null). */
CHECKSUM_API int SameFileContent(const char *fileName1, const char *fileName2);

#ifdef __cplusplus
}
#endif
