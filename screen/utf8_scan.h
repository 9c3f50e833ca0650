// The one check of whether a file's bytes are UTF-8, shared by the screen
// file reader (which reads a UTF-8 design through the decoder) and the F5
// hand-off (which takes an editor's UTF-8 file back to code page 437).
#pragma once

// What a scan of a file from its start to its end found.
struct Utf8Scan {
  bool read_error = false;  // a read failed: nothing below can be trusted
  bool valid = true;        // UTF-8 throughout, no character cut off by the end
  bool multi_byte = false;  // at least one character beyond ASCII
  bool all_cp437 = true;    // every such character has a code page 437 byte
};

// Scans the file open on `fd` from its start, in chunks read with pread, so
// the descriptor's offset stays where it was. Stops at the first byte that is
// no UTF-8.
Utf8Scan utf8_scan_file(int fd);
