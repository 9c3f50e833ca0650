// F1 and F9: two read-only screens that end on any key. The help lists the
// command keys and explains the current mode; the chart shows every character
// code the editor can place, each with its glyph.
#include "screens/help_chart.h"

#include <cstddef>

#include "console/console.h"
#include "console/cp437.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "screens/dialog.h"
#include "view/editor_view.h"

namespace {
// The help texts' two lines with glyphs.
constexpr auto MODE_KEYS_LINE = cp437_text("F2 ÷ F4 - change working mode; more info about these modes available\n");
constexpr auto BLOCK_KEYS_LINE = cp437_text(" - Alt-1 ÷ Alt-0 give you various semigraphic characters (░▓█▄ etc.)\n");

constexpr const char* GLOBAL_HELP[] = {
    "Global commands :\n\n",
    "F1      - help\n",
    MODE_KEYS_LINE.c_str(),
    "          in context help\n",
    "F5      - call an external editor\n",
    "F6      - define cursor step\n",
    "F7      - save file\n",
    "F8      - load file\n",
    "F9      - ASCII chart\n",
    "F10     - EXIT (do not use Escape to exit)\n",
    "--------------------------------------------------------------------------------\n",
};

constexpr const char* RESIZE_HELP[] = {
    "Change the screen size using cursor keys.\n",
    "Minimal dimensions are 20x3, maximal 78x22.\n",
    "Note that if you are reducing size the most right column will be lost,\n",
    "but the bottom line will be kept, though invisible.\n",
    "While increasing size spaces are added at the end.\n",
};

constexpr const char* DRAWING_HELP[] = {
    "In modes 3 and 4 you design the screen using common keys, Alt-combinations\n",
    "from the numeric keypad and special Alt-combinations :\n",
    BLOCK_KEYS_LINE.c_str(),
    " - Alt-cursor_keys allow you to draw frames with single (F3) or double (F4)\n",
    "     line; Ctrl-cursor_keys erase a character under the cursor\n",
    "CR (0x0d) and Backspace (0x08) are interpreted as control characters.\n",
    "Characters LF (0x0a), 0x00 and 0xff are not supported.\n",
    "Check out the keys: Ins, Del, Home, End, PgUp and PgDn yourself.\n",
};

// ---- the code chart ------------------------------------------------------

constexpr int CHART_COLUMNS = 11;
constexpr int ENTRIES_PER_COLUMN = 23;
// First cell of each chart column's entries; the separator stands just left of it.
constexpr int COLUMN_START[CHART_COLUMNS] = {4, 10, 16, 22, 28, 35, 42, 49, 56, 63, 70};
constexpr int NARROW_COLUMNS = 4;  // these print their codes in 2 digits, the rest in 3
constexpr int FRAME_LEFT = 3;
constexpr int FRAME_RIGHT = 76;

// Codes the editor cannot place or would take as a key, left out of the chart.
constexpr bool listed(int code) { return code >= 1 && code <= 254 && code != 8 && code != 10 && code != 13; }

constexpr void put(std::array<uint8_t, 2000>& image, int row, int col, int code) {
  image[static_cast<std::size_t>(row * 80 + col)] = static_cast<uint8_t>(code);
}

// One entry: the code right-aligned in `digits` places, a blank, the glyph, a blank.
constexpr void put_entry(std::array<uint8_t, 2000>& image, int row, int col, int digits, int code) {
  for (int i = digits - 1, v = code; i >= 0; --i, v /= 10) put(image, row, col + i, v > 0 ? '0' + v % 10 : ' ');
  put(image, row, col + digits, ' ');
  put(image, row, col + digits + 1, code);
  put(image, row, col + digits + 2, ' ');
}

constexpr std::array<uint8_t, 2000> build_chart() {
  std::array<uint8_t, 2000> image{};
  for (auto& cell : image) cell = ' ';

  // Frame and separators.
  for (int col = FRAME_LEFT; col <= FRAME_RIGHT; ++col) {
    put(image, 0, col, 205);   // ═
    put(image, 24, col, 205);  // ═
  }
  put(image, 0, FRAME_LEFT, 201);    // ╔
  put(image, 0, FRAME_RIGHT, 187);   // ╗
  put(image, 24, FRAME_LEFT, 200);   // ╚
  put(image, 24, FRAME_RIGHT, 188);  // ╝
  for (int row = 1; row <= 23; ++row) {
    put(image, row, FRAME_LEFT, 186);   // ║
    put(image, row, FRAME_RIGHT, 186);  // ║
  }
  for (int k = 1; k < CHART_COLUMNS; ++k) {
    const int sep = COLUMN_START[k] - 1;
    put(image, 0, sep, 209);                                        // ╤
    put(image, 24, sep, 207);                                       // ╧
    for (int row = 1; row <= 23; ++row) put(image, row, sep, 179);  // │
  }

  // The entries, down each chart column in turn.
  int n = 0;
  for (int code = 1; code <= 254; ++code) {
    if (!listed(code)) continue;
    const int k = n / ENTRIES_PER_COLUMN;
    put_entry(image, 1 + n % ENTRIES_PER_COLUMN, COLUMN_START[k], k < NARROW_COLUMNS ? 2 : 3, code);
    ++n;
  }

  // The last column's two spare rows: a rule joined to the frame, then shading.
  const int last = COLUMN_START[CHART_COLUMNS - 1];
  put(image, 22, last - 1, 195);                              // ├
  put(image, 22, FRAME_RIGHT, 182);                           // ╢
  constexpr int SHADING[6] = {176, 177, 178, 219, 178, 177};  // ░▒▓█▓▒
  for (int i = 0; i < 6; ++i) {
    put(image, 22, last + i, 196);  // ─
    put(image, 23, last + i, SHADING[i]);
  }
  return image;
}
}  // namespace

constexpr std::array<uint8_t, 2000> AsciiChart = build_chart();

// The 251 entries run from code 1 beside " 1" in the top row to code 254 in
// row 21 of the last column; anything else means the layout has shifted.
static_assert(AsciiChart[1 * 80 + 7] == 1 && AsciiChart[21 * 80 + 74] == 254);

// F1: the command keys and the help for the mode in effect, until any key.
void show_help() {
  dialog_setup();
  for (const char* line : GLOBAL_HELP) tty_print("%s", line);
  tty_print("Context help - mode F%d :\n\n", static_cast<int>(editor.mode));
  if (editor.mode == MODE_SIZE)
    for (const char* line : RESIZE_HELP) tty_print("%s", line);
  else
    for (const char* line : DRAWING_HELP) tty_print("%s", line);
  tty_print("\nPress any key to exit help ... ");
  wait_any_key();
  draw_editor_view();
}

// F9: the code chart over the whole console, cursor hidden, until any key.
void show_ascii_chart() {
  set_cursor_shape(CURSOR_HIDDEN);
  video_put_screen(AsciiChart.data());
  wait_any_key();
  draw_editor_view();
}
