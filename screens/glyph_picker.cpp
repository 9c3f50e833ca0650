// The glyph picker: the 16 x 16 table of codes in a double frame, in the
// manner of the code chart, with the highlighted code's decimal and
// hexadecimal value below it. Rows are the high hexadecimal digit, columns the
// low one. The highlight is shown in reverse video, between brackets and
// under the command screens' cursor, so it shows on any terminal. A click
// moves the highlight too, and a click on the highlighted code places it.
#include "screens/glyph_picker.h"

#include <array>
#include <cstddef>

#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/mouse_event.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "screens/dialog.h"
#include "view/editor_view.h"

namespace {
constexpr int FRAME_LEFT = 5;
constexpr int FRAME_RIGHT = 74;
constexpr int HEADER_ROW = 1;
constexpr int LAST_TABLE_ROW = GLYPH_PICKER_TOP + 15;
constexpr int CODE_ROW = LAST_TABLE_ROW + 2;
constexpr int BOTTOM_ROW = CODE_ROW + 1;
constexpr int LABEL_COL = 8;
constexpr uint8_t HIGHLIGHT_ATTR = 0x70;

constexpr char HEX[] = "0123456789ABCDEF";
constexpr const char TITLE[] = " Pick a character ";
constexpr const char KEYS_HELP[] = "Arrows or click move, Enter places, Esc leaves";

using Image = std::array<uint8_t, CONSOLE_CELLS>;

constexpr void put(Image& image, int row, int col, int code) {
  image[static_cast<std::size_t>(row * CONSOLE_COLS + col)] = static_cast<uint8_t>(code);
}

constexpr void put_text(Image& image, int row, int col, const char* text) {
  for (int i = 0; text[i] != '\0'; ++i) put(image, row, col + i, static_cast<uint8_t>(text[i]));
}

constexpr void rule(Image& image, int row, int left, int middle, int right) {
  put(image, row, FRAME_LEFT, left);
  for (int col = FRAME_LEFT + 1; col < FRAME_RIGHT; ++col) put(image, row, col, middle);
  put(image, row, FRAME_RIGHT, right);
}

constexpr int glyph_col(int code) { return GLYPH_PICKER_LEFT + (code % 16) * GLYPH_PICKER_PITCH; }
constexpr int glyph_row(int code) { return GLYPH_PICKER_TOP + code / 16; }

// The picker without highlight and code line.
constexpr Image build_table() {
  Image image{};
  for (auto& cell : image) cell = ' ';
  rule(image, 0, 201, 205, 187);               // ╔═╗
  rule(image, HEADER_ROW + 1, 199, 196, 182);  // ╟─╢
  rule(image, LAST_TABLE_ROW + 1, 199, 196, 182);
  rule(image, BOTTOM_ROW, 200, 205, 188);  // ╚═╝
  for (int row = 1; row < BOTTOM_ROW; ++row) {
    if (row == HEADER_ROW + 1 || row == LAST_TABLE_ROW + 1) continue;
    put(image, row, FRAME_LEFT, 186);  // ║
    put(image, row, FRAME_RIGHT, 186);
  }
  constexpr int title_len = sizeof TITLE - 1;
  put_text(image, 0, (FRAME_LEFT + FRAME_RIGHT + 1 - title_len) / 2, TITLE);
  for (int k = 0; k < 16; ++k) {
    put(image, HEADER_ROW, glyph_col(k) - 1, '_');
    put(image, HEADER_ROW, glyph_col(k), HEX[k]);
    put(image, glyph_row(k * 16), LABEL_COL, HEX[k]);
    put(image, glyph_row(k * 16), LABEL_COL + 1, '_');
  }
  for (int code = 0; code < 256; ++code)
    if (glyph_offered(code)) put(image, glyph_row(code), glyph_col(code), code);
  put_text(image, CODE_ROW, FRAME_RIGHT - 1 - (static_cast<int>(sizeof KEYS_HELP) - 1), KEYS_HELP);
  return image;
}

constexpr Image TABLE = build_table();
static_assert(TABLE[GLYPH_PICKER_TOP * CONSOLE_COLS + GLYPH_PICKER_LEFT + GLYPH_PICKER_PITCH] == 1,
              "code 1 stands right of the empty place of code 0");

// The table with `code` highlighted and its value written out.
void show(int code) {
  video_put_screen(TABLE.data());
  for (auto& row : console.cells)
    for (Cell& cell : row) cell.attr = console.text_attr;
  const int row = glyph_row(code), col = glyph_col(code);
  Cell* cells = console.cells[row];
  cells[col - 1].ch = '[';
  cells[col + 1].ch = ']';
  for (int c = col - 1; c <= col + 1; ++c) cells[c].attr = HIGHLIGHT_ATTR;
  console_rows_written(0, CONSOLE_ROWS - 1);

  con_window(1, 1, 80, 25);
  con_goto(FRAME_LEFT + 3, CODE_ROW + 1);
  con_print("Code: %d (%c%ch)  ", code, HEX[code / 16], HEX[code % 16]);
  con_goto(col + 1, row + 1);
}

// The offered code whose highlight covers the console cell (col, row),
// 1-based as mouse reports are: its glyph and the bracket cells either side;
// -1 for every other cell.
int code_at(int col, int row) {
  const int table_row = row - 1 - GLYPH_PICKER_TOP;
  const int from_first = col - 1 - (GLYPH_PICKER_LEFT - 1);
  if (table_row < 0 || table_row > 15 || from_first < 0) return -1;
  const int table_col = from_first / GLYPH_PICKER_PITCH;
  if (table_col > 15 || from_first % GLYPH_PICKER_PITCH > 2) return -1;
  const int code = table_row * 16 + table_col;
  return glyph_offered(code) ? code : -1;
}

// One step of `delta` along a row or column of 16, wrapping round.
int wrap(int v, int delta) { return (v + delta + 16) % 16; }
}  // namespace

int glyph_picker_move(int code, int dx, int dy) {
  int col = code % 16, row = code / 16;
  do {
    col = wrap(col, dx);
    row = wrap(row, dy);
  } while (!glyph_offered(row * 16 + col));
  return row * 16 + col;
}

int glyph_picker() {
  set_cursor_shape(CURSOR_DIALOG);
  int code = glyph_offered(editor.glyph_code) ? editor.glyph_code : 1;
  int chosen = 0;
  for (bool done = false; !done;) {
    show(code);
    KeyCode key = screen_key();
    if (key == KC_MOUSE) {
      // A left press on a glyph highlights it; one on the highlighted glyph
      // places it, as Enter does. Releases, drags and other buttons: nothing.
      const MouseEvent m = mouse_event_last();
      const int clicked = m.button == MouseButton::left && m.action == MouseAction::press ? code_at(m.col, m.row) : -1;
      if (clicked < 0) continue;
      if (clicked != code) {
        code = clicked;
        continue;
      }
      key = KC_ENTER;
    }
    switch (key) {
      case KC_LEFT: code = glyph_picker_move(code, -1, 0); break;
      case KC_RIGHT: code = glyph_picker_move(code, 1, 0); break;
      case KC_UP: code = glyph_picker_move(code, 0, -1); break;
      case KC_DOWN: code = glyph_picker_move(code, 0, 1); break;
      case KC_ENTER:
        chosen = code;
        editor.glyph_code = static_cast<int16_t>(code);
        done = true;
        break;
      case KC_ESCAPE: done = true; break;
      default: break;  // every other key: nothing
    }
  }
  draw_editor_view();
  return chosen;
}
