// Reading a SAUCE record: the fields by their offsets in the record.
#include "app/sauce.h"

#include <cstring>

namespace {
constexpr size_t DATA_TYPE = 94;  // 1: a character screen
constexpr size_t FILE_TYPE = 95;  // its kind: 0 ASCII, 1 ANSI, 2 ANSI animation, 4 PCBoard, 5 Avatar, 8 TundraDraw
constexpr size_t TINFO1 = 96;     // for those kinds, the width in columns (16 bits, little-endian)
constexpr size_t COMMENTS = 104;  // lines in the comment block

// Whether a character screen of this kind gives its width in TInfo1.
bool gives_width(uint8_t file_type) {
  return file_type == 0 || file_type == 1 || file_type == 2 || file_type == 4 || file_type == 5 || file_type == 8;
}
}  // namespace

Sauce sauce_find(const uint8_t* tail, size_t len) {
  Sauce sauce;
  if (len < SAUCE_RECORD_BYTES) return sauce;
  const uint8_t* record = tail + len - SAUCE_RECORD_BYTES;
  if (std::memcmp(record, "SAUCE", 5) != 0) return sauce;
  sauce.found = true;
  sauce.length = SAUCE_RECORD_BYTES;
  const size_t block = 5 + SAUCE_COMMENT_LINE_BYTES * record[COMMENTS];
  if (record[COMMENTS] > 0 && len >= SAUCE_RECORD_BYTES + block && std::memcmp(record - block, "COMNT", 5) == 0)
    sauce.length += block;
  if (record[DATA_TYPE] == 1 && gives_width(record[FILE_TYPE])) sauce.width = record[TINFO1] | record[TINFO1 + 1] << 8;
  return sauce;
}
