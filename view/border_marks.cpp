// The top border's extension marks: where each goes at the screen's width,
// drawn with the frame, and rewritten when the record changes. The marks are
// direct writes over the border's cells, so a note may hold any code page 437
// glyph, control codes included, as the design's cells may.
#include "view/border_marks.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "records/screen.h"

namespace {

constexpr int BORDER_ROW = 1;
constexpr int FIRST_COLUMN = 3;  // one cell of the border line left of the first mark
constexpr int HORIZONTAL = 205;  // ═, the border's line
constexpr std::string_view DRAW_MARK = " Draw ";
constexpr std::string_view ERASE_MARK = " Erase ";
constexpr int INSERT_MARK_LEN = 5;  // " Ins " in columns width / 2 to width / 2 + 4

// One mark where it shows: console columns col to col + len - 1 of the top
// border; len 0 when it is left out.
struct Span {
  int col = 0, len = 0;
  const char* text = "";
};
enum { SPAN_DRAW, SPAN_ERASE, SPAN_NOTE, SPAN_READOUT, SPANS };

struct Layout {
  Span spans[SPANS];
};

int text_len(const char* s) { return static_cast<int>(std::strlen(s)); }

// Where the marks go on a top border of a screen `width` wide.
Layout lay_out(const BorderMarks& m, int width, bool insert_on) {
  Layout out;
  const int last = width + 1;  // the cell before the right corner
  const int insert_first = width / 2, insert_last = width / 2 + INSERT_MARK_LEN - 1;
  // The marks from the left end before the insert mark, when it shows.
  const int left_limit = insert_on ? insert_first - 1 : last;
  int next = FIRST_COLUMN;
  auto place_left = [&](int which, const char* text, int len) {
    if (len == 0 || next + len - 1 > left_limit) return;
    out.spans[which] = {next, len, text};
    next += len;
  };
  if (m.draw) place_left(SPAN_DRAW, DRAW_MARK.data(), static_cast<int>(DRAW_MARK.size()));
  if (m.erase) place_left(SPAN_ERASE, ERASE_MARK.data(), static_cast<int>(ERASE_MARK.size()));
  place_left(SPAN_NOTE, m.note, text_len(m.note));
  const int readout_len = text_len(m.readout);
  const int readout_col = last - readout_len + 1;
  if (readout_len > 0 && readout_col >= next && (!insert_on || readout_col > insert_last))
    out.spans[SPAN_READOUT] = {readout_col, readout_len, m.readout};
  return out;
}

// What the border shows: the record it was drawn from, at which width and
// insert mode, and where its marks went.
struct Shown {
  BorderMarks marks;
  int width = 0;
  bool insert_on = false;
  Layout layout;
};
Shown shown;

bool same_marks(const BorderMarks& a, const BorderMarks& b) {
  return a.draw == b.draw && a.erase == b.erase && std::strcmp(a.note, b.note) == 0 &&
         std::strcmp(a.readout, b.readout) == 0;
}

void copy_text(char* to, int capacity, std::string_view text) {
  const size_t n = text.size() < static_cast<size_t>(capacity) ? text.size() : static_cast<size_t>(capacity);
  std::memcpy(to, text.data(), n);
  to[n] = 0;
}

// Draws the marks of the record as they are now, and remembers them.
void draw_now() {
  shown.marks = border_marks;
  shown.width = screen.width;
  shown.insert_on = editor.insert_on != 0;
  shown.layout = lay_out(border_marks, screen.width, shown.insert_on);
  // The spans point into the copy kept here, so that a later change of the
  // record leaves what is known to be shown as it was.
  Span* spans = shown.layout.spans;
  if (spans[SPAN_NOTE].len) spans[SPAN_NOTE].text = shown.marks.note;
  if (spans[SPAN_READOUT].len) spans[SPAN_READOUT].text = shown.marks.readout;
  for (const Span& s : shown.layout.spans) {
    if (s.len == 0) continue;
    for (int i = 0; i < s.len; ++i) {
      con_goto(s.col + i, BORDER_ROW);
      video_put_char(static_cast<uint8_t>(s.text[i]));
    }
  }
}

}  // namespace

void border_note(const char* text) { copy_text(border_marks.note, BORDER_NOTE_MAX, text); }

void border_note_size(const char* lead, int width, int height) {
  char text[BORDER_NOTE_MAX + 32];
  const size_t lead_len = std::min(std::strlen(lead), static_cast<size_t>(BORDER_NOTE_MAX));
  std::memcpy(text, lead, lead_len);
  char* const end = text + sizeof text - 2;
  char* p = std::to_chars(text + lead_len, end, width).ptr;
  *p++ = 'x';
  p = std::to_chars(p, end, height).ptr;
  *p++ = ' ';
  *p = 0;
  border_note(text);  // cut to the note's length
}

void border_note_count(const char* lead, int n, const char* tail) {
  char text[BORDER_NOTE_MAX + 1];
  char* const end = text + BORDER_NOTE_MAX;
  char* p = text;
  for (const char* q = lead; *q && p < end; ++q) *p++ = *q;
  p = std::to_chars(p, end, n).ptr;
  for (const char* q = tail; *q && p < end; ++q) *p++ = *q;
  *p = 0;
  border_note(text);
}

void border_marks_draw() { draw_now(); }

namespace {
// Whether `readout` would show whole as the readout beside the record's other
// marks at the screen's width and insert mode now.
bool readout_fits(const char* readout) {
  BorderMarks m = border_marks;
  copy_text(m.readout, BORDER_READOUT_MAX, readout);
  return std::strlen(readout) <= BORDER_READOUT_MAX &&
         lay_out(m, screen.width, editor.insert_on != 0).spans[SPAN_READOUT].len > 0;
}

char* put_number(char* p, int n) { return std::to_chars(p, p + 8, n).ptr; }
}  // namespace

void border_readout_update(int col, int row, const BlockRect* block) {
  if (!border_marks.readout_on) {
    border_marks.readout[0] = 0;
    return;
  }
  // " WxH  col,row ", or " col,row " alone where both do not fit.
  char text[BORDER_READOUT_MAX + 1];
  char* p = text;
  if (block) {
    *p++ = ' ';
    p = put_number(p, block->right - block->left + 1);
    *p++ = 'x';
    p = put_number(p, block->bottom - block->top + 1);
    *p++ = ' ';
  }
  char* const position = p;
  *p++ = ' ';
  p = put_number(p, col + 1);
  *p++ = ',';
  p = put_number(p, row + 1);
  *p++ = ' ';
  *p = 0;
  const char* shown_text = block && !readout_fits(text) ? position : text;
  std::memcpy(border_marks.readout, shown_text, std::strlen(shown_text) + 1);
}

bool border_note_fits(const char* note) {
  BorderMarks m = border_marks;
  copy_text(m.note, BORDER_NOTE_MAX, note);
  return std::strlen(note) <= BORDER_NOTE_MAX &&
         lay_out(m, screen.width, editor.insert_on != 0).spans[SPAN_NOTE].len > 0;
}

void border_marks_refresh() {
  if (same_marks(shown.marks, border_marks) && shown.width == screen.width &&
      shown.insert_on == (editor.insert_on != 0))
    return;
  con_window(1, 1, 80, 25);
  // The border's line where the marks were, then the marks as they are now.
  for (const Span& s : shown.layout.spans)
    if (s.len) {
      con_goto(s.col, BORDER_ROW);
      con_putch_repeat(HORIZONTAL, s.len);
    }
  draw_now();
}

void border_marks_reset() {
  border_marks = BorderMarks{};
  shown = Shown{};
}
