// The undo history: a ring of step records over a ring of changed cells. Each
// cell record holds the byte the cell does not have now; undo and redo swap it
// with the row store, so one record serves both directions. Step numbers and
// cell numbers only grow (64 bits never wrap); a ring slot is a number modulo
// the capacity.
#include "edit/history.h"

#include <bit>
#include <cstring>

#include "console/console.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

namespace {

// The part of the Screen record besides the rows that a step restores.
struct Meta {
  int16_t width, height, step_h, step_v, cur_col, cur_row;
};

struct CellRecord {
  uint8_t row, col, byte;
};
static_assert(sizeof(CellRecord) == 3);

struct Step {
  uint64_t first;  // number of its first cell record
  uint32_t count;  // cell records
  Meta before, after;
};

CellRecord cells[HISTORY_CELLS];
uint64_t cell_first = 0, cell_end = 0;  // records held: [cell_first, cell_end)

Step steps[HISTORY_STEPS];
uint64_t step_first = 0, step_end = 0;  // steps held: [step_first, step_end)
uint64_t step_pos = 0;                  // steps before it are done, from it on taken back
uint64_t saved_pos = 0;
bool saved_valid = true;

bool open = false;          // a step is open
bool materialised = false;  // the open step has a record: steps[step_end - 1]
Gesture open_gesture = Gesture::single;
Meta open_before{};

uint8_t baseline[ROW_SLOTS][ROW_CAPACITY];  // the row store as last recorded
Meta baseline_meta{};

Meta current_meta() {
  return {screen.width, screen.height, screen.step_h, screen.step_v, screen.cur_col, screen.cur_row};
}

// The cursor step alone is no change of the screen (F6 sets it outside the
// history), but a step that changes cells or the size also restores it.
bool same_size(const Meta& a, const Meta& b) { return a.width == b.width && a.height == b.height; }

Step& step_at(uint64_t n) { return steps[n % HISTORY_STEPS]; }
// Walks the ring slot by slot: one division at the start instead of one a cell.
struct Slot {
  uint32_t i;
  explicit Slot(uint64_t n) : i(static_cast<uint32_t>(n % HISTORY_CELLS)) {}
  CellRecord& operator*() const { return cells[i]; }
  void next() { i = i + 1 == HISTORY_CELLS ? 0 : i + 1; }
  void prev() { i = i == 0 ? HISTORY_CELLS - 1 : i - 1; }
};

bool merging(Gesture g) { return g != Gesture::single && g != Gesture::whole; }

// Drops the oldest step with its cell records.
void drop_oldest() {
  ++step_first;
  cell_first = step_first < step_end ? step_at(step_first).first : cell_end;
  if (saved_valid && saved_pos < step_first) saved_valid = false;
}

// Gives the open step its record: the steps taken back are forgotten now that
// the screen takes another way, and the oldest step goes when the ring is full.
void materialise(const Meta& before) {
  if (step_pos < step_end) {
    cell_end = step_at(step_pos).first;
    step_end = step_pos;
    if (saved_valid && saved_pos > step_pos) saved_valid = false;
  }
  if (step_end - step_first == HISTORY_STEPS) drop_oldest();
  step_at(step_end) = Step{cell_end, 0, before, before};
  ++step_end;
  step_pos = step_end;
  materialised = true;
}

// The cells that differ from the baseline, gathered by one commit before it
// knows how much room its step needs: at most every byte of the row store.
CellRecord gathered[ROW_SLOTS * ROW_CAPACITY];

uint64_t word_at(const uint8_t* p, int i) {
  uint64_t v;
  std::memcpy(&v, p + i, sizeof v);
  return v;
}

// Records every cell of row r that differs from the baseline into `gathered`
// from index n, takes it into the baseline, and answers the new count. A word
// at a time: a typed key changes one byte of one row, a resize one or two
// bytes of every row.
int gather_row(int r, int n) {
  uint8_t* base = baseline[r];
  const uint8_t* row = screen.rows[r];
  auto take = [&](int c) {
    gathered[n++] = {static_cast<uint8_t>(r), static_cast<uint8_t>(c), base[c]};
    base[c] = row[c];
  };
  int c = 0;
  for (; c + 8 <= ROW_CAPACITY; c += 8) {
    uint64_t x = word_at(base, c) ^ word_at(row, c);
    if (x == 0) continue;
    if constexpr (std::endian::native == std::endian::little) {
      // The lowest set bit of x lies in the first byte that differs.
      while (x != 0) {
        const int b = std::countr_zero(x) / 8;
        take(c + b);
        x &= ~(uint64_t{0xFF} << 8 * b);
      }
    } else {
      for (int k = c; k < c + 8; ++k)
        if (base[k] != row[k]) take(k);
    }
  }
  for (; c < ROW_CAPACITY; ++c)
    if (base[c] != row[c]) take(c);
  return n;
}

// Rows that did not change are passed over after one comparison each.
int gather_changes() {
  int n = 0;
  for (int r = 0; r < ROW_SLOTS; ++r)
    if (std::memcmp(baseline[r], screen.rows[r], ROW_CAPACITY) != 0) n = gather_row(r, n);
  return n;
}

// Rewrites the cells a step changed at their places in the design window, or
// the whole view when the step changed the size.
void redraw(const Step& s, bool size_changed) {
  if (size_changed) {
    draw_editor_view();
    return;
  }
  Slot slot(s.first);
  for (uint32_t i = 0; i < s.count; ++i, slot.next()) {
    const CellRecord& rec = *slot;
    if (rec.row >= screen.height || rec.col >= screen.width) continue;
    con_goto(rec.col + 1, rec.row + 1);
    video_put_char(screen.rows[rec.row][rec.col]);
  }
}

// Puts the size, cursor step and cursor of `m` into the screen; the size and
// cursor step only where the step changed them, so that a cursor step set with
// F6 since stays where it can.
void restore(const Meta& m, const Step& s) {
  if (!same_size(s.before, s.after)) {
    screen.width = m.width;
    screen.height = m.height;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
  }
  // A step set since stays unless it no longer fits the size taken back; the
  // step's own then does, since it was in effect at that size.
  const bool step_changed = s.before.step_h != s.after.step_h || s.before.step_v != s.after.step_v;
  const bool step_fits = screen.step_h > -screen.width && screen.step_h < screen.width &&
                         screen.step_v > -screen.height && screen.step_v < screen.height;
  if (step_changed || !step_fits) {
    screen.step_h = m.step_h;
    screen.step_v = m.step_v;
  }
  screen.cur_col = m.cur_col;
  screen.cur_row = m.cur_row;
  baseline_meta = current_meta();
}

void swap_cell(CellRecord& rec) {
  const uint8_t now = screen.rows[rec.row][rec.col];
  screen.rows[rec.row][rec.col] = rec.byte;
  baseline[rec.row][rec.col] = rec.byte;
  rec.byte = now;
}

void update_modified() { editor.modified = history_at_saved() ? 0 : 1; }

}  // namespace

void history_begin(Gesture gesture) {
  if (open && gesture == open_gesture && merging(gesture)) return;
  history_break();
  open = true;
  materialised = false;
  open_gesture = gesture;
  open_before = current_meta();
}

void history_commit() {
  // Most keys change nothing: one comparison of the whole store settles that.
  const Meta now = current_meta();
  const int n = std::memcmp(baseline, screen.rows, sizeof baseline) == 0 ? 0 : gather_changes();
  if (n == 0 && same_size(now, baseline_meta)) {
    if (open && materialised) step_at(step_end - 1).after = now;
    baseline_meta = now;
    return;
  }
  if (!open) {
    // A change nobody announced: a step of its own, from the last recorded state.
    open = true;
    materialised = false;
    open_gesture = Gesture::single;
    open_before = baseline_meta;
  }
  if (materialised && step_at(step_end - 1).count + static_cast<uint64_t>(n) > HISTORY_CELLS / 2) {
    // Too long a run for one step: what it holds so far becomes a step of its own.
    step_at(step_end - 1).after = baseline_meta;
    materialised = false;
    open_before = baseline_meta;
  }
  if (!materialised) materialise(open_before);
  while (cell_end + static_cast<uint64_t>(n) - cell_first > HISTORY_CELLS) drop_oldest();

  Step& s = step_at(step_end - 1);
  Slot slot(cell_end);
  for (int i = 0; i < n; ++i, slot.next()) *slot = gathered[i];
  cell_end += static_cast<uint64_t>(n);
  s.count += static_cast<uint32_t>(n);
  s.after = now;
  baseline_meta = now;
}

void history_break() {
  history_commit();
  open = false;
  materialised = false;
}

bool history_can_undo() { return step_pos > step_first || (open && materialised); }
bool history_can_redo() { return step_pos < step_end; }

bool history_undo() {
  history_break();
  if (step_pos == step_first) return false;
  const Step& s = step_at(--step_pos);
  Slot slot(s.first + s.count);
  for (uint32_t i = 0; i < s.count; ++i) {
    slot.prev();
    swap_cell(*slot);
  }
  const bool resized = !same_size(s.before, s.after);
  restore(s.before, s);
  redraw(s, resized);
  update_modified();
  return true;
}

bool history_redo() {
  history_break();
  if (step_pos == step_end) return false;
  const Step& s = step_at(step_pos++);
  Slot slot(s.first);
  for (uint32_t i = 0; i < s.count; ++i, slot.next()) swap_cell(*slot);
  const bool resized = !same_size(s.before, s.after);
  restore(s.after, s);
  redraw(s, resized);
  update_modified();
  return true;
}

void history_mark_saved() {
  history_break();
  saved_pos = step_pos;
  saved_valid = true;
}

bool history_at_saved() { return saved_valid && saved_pos == step_pos; }

void history_reset() {
  cell_first = cell_end = 0;
  step_first = step_end = step_pos = 0;
  saved_pos = 0;
  saved_valid = true;
  open = false;
  materialised = false;
  std::memcpy(baseline, screen.rows, sizeof baseline);
  baseline_meta = current_meta();
}

int history_steps() { return static_cast<int>(step_end - step_first); }
uint64_t history_position() { return step_pos; }
uint64_t history_oldest() { return step_first; }
