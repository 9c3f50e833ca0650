// The undo history: a ring of step records over a ring of changed cells. Each
// cell record holds the byte the cell does not have now; undo and redo swap it
// with the row store, so one record serves both directions. Step numbers and
// cell numbers only grow (64 bits never wrap); a ring slot is a number modulo
// the capacity.
#include "edit/history/history.h"

#include <bit>
#include <cstring>

#include "records/editor_state.h"
#include "screen/byte_scan.h"
#include "screen/screen.h"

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

// Where the history stands: the records and steps held, how far they are
// done, the save point, the open step. All zero is the empty history.
struct Marks {
  uint64_t cell_first, cell_end;  // records held: [cell_first, cell_end)
  uint64_t step_first, step_end;  // steps held: [step_first, step_end)
  uint64_t step_pos;              // steps before it are done, from it on taken back
  uint64_t saved_pos;
  bool saved_lost;       // the save point's step was dropped or forgotten: no position is the saved screen
  bool open;             // a step is open
  bool materialised;     // the open step has a record: steps[step_end - 1]
  Gesture open_gesture;  // read only while a step is open
  Meta open_before;
  // The open step has ended (history_end) but is not recorded yet: it is,
  // with the size and cursor of `end_meta`, at the next history call or when
  // the program waits for a key, whichever comes first.
  bool end_due;
  Meta end_meta;
};

// The whole history. It has no initial values, so it starts zeroed with the
// program and no start-up code touches its 300 KiB. A reset takes the
// baseline from the screen and assigns the marks, but leaves the rings as they
// are (assigning the whole record would build 300 KiB on the stack): a ring
// slot outside the records and steps held is never read.
struct History {
  CellRecord cells[HISTORY_CELLS];
  Step steps[HISTORY_STEPS];
  uint8_t baseline[ROW_SLOTS][ROW_CAPACITY];  // the row store as last recorded
  Meta baseline_meta;                         // and the size, cursor and step
  Marks marks;
};
History history;
Marks& marks = history.marks;  // the part every call reads and writes

Meta current_meta() {
  return {screen.width, screen.height, screen.step_h, screen.step_v, screen.cur_col, screen.cur_row};
}

// The cursor step alone is no change of the screen (F6 sets it outside the
// history), but a step that changes cells or the size also restores it.
bool same_size(const Meta& a, const Meta& b) { return a.width == b.width && a.height == b.height; }

Step& step_at(uint64_t n) { return history.steps[n % HISTORY_STEPS]; }
// Walks the ring slot by slot: one division at the start instead of one a cell.
struct Slot {
  uint32_t i;
  explicit Slot(uint64_t n) : i(static_cast<uint32_t>(n % HISTORY_CELLS)) {}
  CellRecord& operator*() const { return history.cells[i]; }
  void next() { i = i + 1 == HISTORY_CELLS ? 0 : i + 1; }
  void prev() { i = i == 0 ? HISTORY_CELLS - 1 : i - 1; }
};

bool merging(Gesture g) { return g != Gesture::single && g != Gesture::whole; }

// Drops the oldest step with its cell records.
void drop_oldest() {
  ++marks.step_first;
  marks.cell_first = marks.step_first < marks.step_end ? step_at(marks.step_first).first : marks.cell_end;
  if (marks.saved_pos < marks.step_first) marks.saved_lost = true;
}

// Gives the open step its record: the steps taken back are forgotten now that
// the screen takes another way, and the oldest step goes when the ring is full.
void materialise(const Meta& before) {
  if (marks.step_pos < marks.step_end) {
    marks.cell_end = step_at(marks.step_pos).first;
    marks.step_end = marks.step_pos;
    if (marks.saved_pos > marks.step_pos) marks.saved_lost = true;
  }
  if (marks.step_end - marks.step_first == HISTORY_STEPS) drop_oldest();
  step_at(marks.step_end) = Step{marks.cell_end, 0, before, before};
  ++marks.step_end;
  marks.step_pos = marks.step_end;
  marks.materialised = true;
}

// Records every cell of row r that differs from the baseline into `gathered`
// from index n, takes it into the baseline, and answers the new count. A word
// at a time: a typed key changes one byte of one row, a resize one or two
// bytes of every row.
int gather_row(CellRecord* gathered, int r, int n) {
  uint8_t* base = history.baseline[r];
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
int gather_changes(CellRecord* gathered) {
  int n = 0;
  for (int r = 0; r < ROW_SLOTS; ++r)
    if (std::memcmp(history.baseline[r], screen.rows[r], ROW_CAPACITY) != 0) n = gather_row(gathered, r, n);
  return n;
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
  history.baseline_meta = current_meta();
}

void swap_cell(CellRecord& rec) {
  const uint8_t now = screen.rows[rec.row][rec.col];
  screen.rows[rec.row][rec.col] = rec.byte;
  history.baseline[rec.row][rec.col] = rec.byte;
  rec.byte = now;
}

void update_modified() { editor.modified = history_at_saved() ? 0 : 1; }

// After the cells of step s were swapped back or done again: the size, step
// and cursor of `m`, `modified` from the save point.
void settle(const Step& s, const Meta& m) {
  restore(m, s);
  update_modified();
}

// Records the cells changed since the last commit into the open step (a
// step of its own when none is open), with `now` as the size and cursor
// after it.
void commit(const Meta& now) {
  // The cells that differ from the baseline, gathered before the commit knows
  // how much room its step needs: at most every byte of the row store.
  static CellRecord gathered[ROW_SLOTS * ROW_CAPACITY];
  // Most keys change nothing: one comparison of the whole store settles that.
  const int n = std::memcmp(history.baseline, screen.rows, sizeof history.baseline) == 0 ? 0 : gather_changes(gathered);
  if (n == 0 && same_size(now, history.baseline_meta)) {
    if (marks.open && marks.materialised) step_at(marks.step_end - 1).after = now;
    history.baseline_meta = now;
    return;
  }
  if (!marks.open) {
    // A change nobody announced: a step of its own, from the last recorded state.
    marks.open = true;
    marks.materialised = false;
    marks.open_gesture = Gesture::single;
    marks.open_before = history.baseline_meta;
  }
  if (marks.materialised && step_at(marks.step_end - 1).count + static_cast<uint64_t>(n) > HISTORY_CELLS / 2) {
    // Too long a run for one step: what it holds so far becomes a step of its own.
    step_at(marks.step_end - 1).after = history.baseline_meta;
    marks.materialised = false;
    marks.open_before = history.baseline_meta;
  }
  if (!marks.materialised) materialise(marks.open_before);
  while (marks.cell_end + static_cast<uint64_t>(n) - marks.cell_first > HISTORY_CELLS) drop_oldest();

  Step& s = step_at(marks.step_end - 1);
  Slot slot(marks.cell_end);
  for (int i = 0; i < n; ++i, slot.next()) *slot = gathered[i];
  marks.cell_end += static_cast<uint64_t>(n);
  s.count += static_cast<uint32_t>(n);
  s.after = now;
  history.baseline_meta = now;
}

void close_step() {
  marks.open = false;
  marks.materialised = false;
}

// Records and closes a step whose end is due; every public call starts
// here, so that it finds the history as if the step had been recorded at
// its end.
bool settle_due() {
  if (!marks.end_due) return false;
  marks.end_due = false;
  commit(marks.end_meta);
  close_step();
  return true;
}

// Commits what is pending. Right after a settle no cell can differ from the
// baseline, so the row store is not compared again: only the cursor is taken
// (and a size changed since the step's end recorded as commit records it).
void commit_pending() {
  const bool settled = settle_due();
  const Meta now = current_meta();
  if (settled && same_size(now, history.baseline_meta))
    history.baseline_meta = now;
  else
    commit(now);
}

}  // namespace

void history_begin(Gesture gesture) {
  // A due end closes its step first, so that even a merging gesture (a drag
  // after a drag) starts a step of its own.
  if (!marks.end_due && marks.open && gesture == marks.open_gesture && merging(gesture)) return;
  history_break();
  marks.open = true;
  marks.materialised = false;
  marks.open_gesture = gesture;
  marks.open_before = current_meta();
}

void history_break() {
  commit_pending();
  close_step();
}

void history_end() {
  settle_due();
  marks.end_due = true;
  marks.end_meta = current_meta();
}

void history_settle() { settle_due(); }

bool history_undo() {
  history_break();
  if (marks.step_pos == marks.step_first) return false;
  const Step& s = step_at(--marks.step_pos);
  Slot slot(s.first + s.count);
  for (uint32_t i = 0; i < s.count; ++i) {
    slot.prev();
    swap_cell(*slot);
  }
  settle(s, s.before);
  return true;
}

bool history_redo() {
  history_break();
  if (marks.step_pos == marks.step_end) return false;
  const Step& s = step_at(marks.step_pos++);
  Slot slot(s.first);
  for (uint32_t i = 0; i < s.count; ++i, slot.next()) swap_cell(*slot);
  settle(s, s.after);
  return true;
}

void history_mark_saved() {
  history_break();
  marks.saved_pos = marks.step_pos;
  marks.saved_lost = false;
}

bool history_at_saved() {
  settle_due();
  return !marks.saved_lost && marks.saved_pos == marks.step_pos;
}

void history_reset() {
  std::memcpy(history.baseline, screen.rows, sizeof history.baseline);
  history.baseline_meta = current_meta();
  marks = Marks{};
}

uint64_t history_position() {
  settle_due();
  return marks.step_pos;
}
uint64_t history_oldest() {
  settle_due();
  return marks.step_first;
}
