// Text alignment on a grid: the walls found with the arms model, the text
// lifted into a buffer and written back at its new place; and Alt-A's memory
// of the alignment it made last, for a press right after it.
#include "edit/boxes/text_align.h"

#include <cstring>

#include "console/box_arms.h"
#include "console/key_queue.h"

namespace {

bool is_wall(uint8_t ch) { return (box_arms(ch) & ARMS_VERTICAL) != 0; }
// A cell of a frame's edge around its title: blank, or a line with left and right arms only.
bool is_edge_fill(uint8_t ch) { return ch == BLANK || (box_arms(ch) & ARMS_ALL) == ARMS_HORIZONTAL; }

// Where text of `len` cells starts in `room` cells; `margin` cells kept free
// at the wall it is put against.
int lead_of(Align how, int room, int len, int margin) {
  const int slack = room - len;
  const int kept = slack < margin ? slack : margin;
  switch (how) {
    case Align::centre: return slack / 2;
    case Align::right: return slack - kept;
    case Align::left: return kept;
  }
  return 0;
}

// Moves the text of row[from..to] (its first to last non-blank cell) to its
// place in that span, blanks around it.
void align_span(uint8_t* row, int from, int to, Align how) {
  int first = from, last = to;
  while (first <= to && row[first] == BLANK) ++first;
  if (first > to) return;
  while (row[last] == BLANK) --last;
  uint8_t text[MAX_WIDTH];
  const int len = last - first + 1;
  std::memcpy(text, row + first, static_cast<size_t>(len));
  std::memset(row + from, BLANK, static_cast<size_t>(to - from + 1));
  std::memcpy(row + from + lead_of(how, to - from + 1, len, 0), text, static_cast<size_t>(len));
}

// The title set into a frame's edge between the walls at `left` and
// `right`, placed with a blank each side, the rest of the edge the line.
void align_title(uint8_t* row, int left, int right, Align how) {
  int first = left + 1, last = right - 1;
  while (first < right && is_edge_fill(row[first])) ++first;
  if (first == right) return;
  while (is_edge_fill(row[last])) --last;
  const int len = last - first + 1, room = right - left - 1;
  if (len + 2 > room) return;
  uint8_t text[MAX_WIDTH];
  std::memcpy(text, row + first, static_cast<size_t>(len));
  const uint8_t line = box_glyph(static_cast<Arms>(ARMS_HORIZONTAL | (box_arms(row[left]) & DOUBLE_HORIZONTAL)));
  std::memset(row + left + 1, line, static_cast<size_t>(room));
  const int at = left + 1 + lead_of(how, room, len + 2, 1);
  row[at] = BLANK;
  std::memcpy(row + at + 1, text, static_cast<size_t>(len));
  row[at + 1 + len] = BLANK;
}

// What the last Alt-A did: the alignment, where it was pressed and on which block.
struct AlignMemory {
  bool set = false;
  uint64_t key = 0;  // the count of keys read (key_queue_delivered) when it was made
  Align last = Align::centre;
  int16_t col = 0, row = 0;
  bool block = false;
  BlockRect area{};
};
AlignMemory memory;

// The rows an alignment works on, as they were before it, to tell whether it moved anything.
uint8_t before[MAX_HEIGHT][MAX_WIDTH];

// Whether the rows of `area` are as they were before.
bool unchanged(const Grid& g, const BlockRect& area) {
  for (int r = area.top; r <= area.bottom; ++r)
    if (std::memcmp(before[r] + area.left, g.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1)))
      return false;
  return true;
}

}  // namespace

void align_at_cursor(const Grid& g, int col, int row, Align how) {
  uint8_t* r = g.rows[row];
  if (is_wall(r[col])) return;
  int left = col - 1, right = col + 1;
  while (left >= 0 && !is_wall(r[left])) --left;
  while (right < g.width && !is_wall(r[right])) ++right;
  // A frame's edge: both walls have an arm into the row, and a line runs between them.
  bool edge = left >= 0 && right < g.width && (box_arms(r[left]) & ARM_RIGHT) && (box_arms(r[right]) & ARM_LEFT);
  if (edge) {
    edge = false;
    for (int c = left + 1; c < right && !edge; ++c) edge = r[c] != BLANK && is_edge_fill(r[c]);
  }
  if (edge)
    align_title(r, left, right, how);
  else
    align_span(r, left + 1, right - 1, how);
}

void align_block(const Grid& g, const BlockRect& r, Align how) {
  for (int row = r.top; row <= r.bottom; ++row) align_span(g.rows[row], r.left, r.right, how);
}

bool align_key(const Grid& g, int col, int row, const BlockRect* block) {
  AlignMemory& m = memory;
  const BlockRect area =
      block ? *block
            : BlockRect{0, static_cast<int16_t>(row), static_cast<int16_t>(g.width - 1), static_cast<int16_t>(row)};
  // Again means at the key right after that alignment, at the same place.
  const uint64_t key = key_queue_delivered();
  const bool again =
      m.set && m.key + 1 == key && m.col == col && m.row == row && m.block == (block != nullptr) && m.area == area;
  for (int r = area.top; r <= area.bottom; ++r)
    std::memcpy(before[r] + area.left, g.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1));
  const Align how = again ? align_next(m.last) : Align::centre;
  if (block)
    align_block(g, *block, how);
  else
    align_at_cursor(g, col, row, how);
  m = AlignMemory{true, key, how, static_cast<int16_t>(col), static_cast<int16_t>(row), block != nullptr, area};
  return !unchanged(g, area);
}

void align_forget() { memory.set = false; }
