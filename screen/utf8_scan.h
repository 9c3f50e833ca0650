// The one check of whether a file's bytes are UTF-8, shared by the screen
// file reader (which reads a UTF-8 design through the decoder) and the F5
// hand-off (which takes an editor's UTF-8 file back to code page 437).
#pragma once
#include <cstddef>

// How far into a file the check looks. The reader takes at most 22 pieces of
// 80 characters, 7040 bytes even in UTF-8, so this covers all of that with
// room to spare, and a huge or sparse file costs no more than a small one.
constexpr size_t UTF8_SCAN_LIMIT = 64 * 1024;

// UTF-8's byte order mark, and the first character that tells a UTF-8 design
// from a code page 437 one (the reading rule below).
inline constexpr unsigned char UTF8_BOM[] = {0xEF, 0xBB, 0xBF};
inline constexpr char32_t UTF8_HIGH = 0x2000;

// What a scan of the start of a file found. A leading byte order mark is
// noted in `bom` and counts for none of the others.
struct Utf8Scan {
  bool read_error = false;  // a read failed: nothing below can be trusted
  bool valid = true;        // UTF-8 throughout the bytes looked at, no character cut off by the end
  bool bom = false;         // the file starts with the byte order mark EF BB BF
  bool multi_byte = false;  // at least one character beyond ASCII
  bool high = false;        // at least one character at U+2000 or above
  bool all_cp437 = true;    // every character beyond ASCII has a code page 437 byte
};

// Scans the file open on `fd` from its start, in chunks read with pread, so
// the descriptor's offset stays where it was. Stops at the first byte that is
// no UTF-8, or after `limit` bytes; a character that the limit cuts off is
// not held against the file, since the file goes on.
Utf8Scan utf8_scan_file(int fd, size_t limit = UTF8_SCAN_LIMIT);

// The reading rule of the screen file: a file is read as UTF-8 when it is
// UTF-8 throughout, every character has a code page 437 form, and it starts
// with a byte order mark or holds a character at U+2000 or above. Every line,
// block, arrow and symbol glyph of code page 437 is up there, so a UTF-8
// design of box art always qualifies; a code page 437 design rarely does,
// because its accented letters and Greek, whose byte pairs can look like
// UTF-8, all lie below.
constexpr bool utf8_scan_reads_as_utf8(const Utf8Scan& scan) {
  return !scan.read_error && scan.valid && scan.all_cp437 && (scan.bom || scan.high);
}
