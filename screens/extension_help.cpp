// Alt-H: read-only pages in the style of the F1 help listing the keys every
// extension adds, mode by mode; any key turns to the next page, and on the
// last one returns. Each page is one table below; an extension adds its lines
// to a page, or a page of its own to PAGES. A page holds 23 lines above its
// last one, the foot.
#include "screens/extension_help.h"

#include <cstddef>

#include "console/console.h"
#include "screens/dialog.h"
#include "view/editor_view.h"

namespace {
constexpr const char* KEYS_PAGE[] = {
    "Extension keys :\n\n",
    "In every mode :\n",
    "Alt-H     - this page\n",
    "\n",
    "In modes F2, F3 and F4 :\n",
    "Alt-Z     - undo the last change (Alt-Backspace too)\n",
    "Alt-Y     - redo what was undone\n",
    "Mouse     - in F2, drag the frame's right or bottom edge to resize\n",
    "\n",
    "In modes F3 and F4 :\n",
    "Alt-B     - mark a block from the cursor; cursor keys stretch it,\n",
    "            Alt-B or Esc ends the marking\n",
    "Alt-C     - copy the marked block (to the terminal's clipboard too)\n",
    "Alt-X     - cut the marked block; Del blanks it\n",
    "Alt-F     - then a key or an Alt-digit: fill the marked block with it\n",
    "Alt-L     - flip the marked block left-right; Alt-U flips it upside down\n",
    "Alt-M     - move the marked block with the cursor keys;\n",
    "            Enter drops it, Esc puts it back\n",
    "Alt-P     - paste the block at the cursor; Alt-T pastes it transparently\n",
    "Alt-G     - pick any character from a table; Enter or a second click places it\n",
    "Mouse     - click moves the cursor, left drag draws a line, right drag\n",
    "            (or left drag with Alt) marks a block\n",
};

constexpr const char* BOXES_PAGE[] = {
    "Extension keys : boxes, in modes F3 and F4 :\n\n",
    "Alt-W     - frame the marked block, single in F3, double in F4; a block\n",
    "            with text on its edge is framed one cell further out (a\n",
    "            title set into a frame's edge is part of the frame)\n",
    "Alt-E     - erase mode on or off: Alt-arrows and left drags take line\n",
    "            pieces away and mend the joints beside them; text stays.\n",
    "            F3, F4 and a load end it\n",
    "Alt-I     - arrows draw on or off, where the terminal keeps the Alt-arrows:\n",
    "            the arrows draw (or erase) as the Alt-arrows do. Esc, F2, F3,\n",
    "            F4 and F8 end it\n",
    "Alt-D     - make the lines in the marked block single (F3) or double (F4);\n",
    "            a line from outside keeps its style where it meets the block\n",
    "Alt-K     - mark the box the cursor is in; again, the next box out. A\n",
    "            double click marks the box under the pointer\n",
    "\n",
    "After Alt-C, Alt-X, Del, Alt-F, Alt-L, Alt-U, Alt-W, Alt-D, Alt-A, Alt-J,\n",
    "Alt-R and Alt-K the block stays marked for the next block key; Esc ends\n",
    "the marking, a cursor key ends it and moves, any other key ends it and\n",
    "does what it does.\n",
};

constexpr const char* BOX_TOOLS_PAGE[] = {
    "Extension keys : more box tools, in modes F3 and F4 :\n\n",
    "Alt-S     - move the marked block with the cursor keys, and the lines\n",
    "            that meet it follow (at most two bends), an arrowhead at the\n",
    "            block staying at its line's end; Enter puts it down, Esc puts\n",
    "            it back; lines that cannot follow are counted\n",
    "Alt-A     - centre the text of the row between its walls; again: right,\n",
    "            then left. A title in a frame's edge is centred on it; with\n",
    "            a block marked, each row of the block\n",
    "Alt-R     - replace a glyph: then the glyph to find, the one to put in\n",
    "            its place (a key, an Alt-digit or Alt-G); in the marked block\n",
    "            or on the whole screen\n",
    "Alt-F     - with no block marked, then a key or an Alt-digit: fill the\n",
    "            region at the cursor (cells of the same character, joined)\n",
    "Alt-J     - join ASCII art (+--+, |, =) into box lines, in the marked\n",
    "            block or on the whole screen, and take off arms that reach\n",
    "            nothing where two stay (the T strokes leave: a corner)\n",
    "Alt-N     - show the cursor's column,row from 1 and a block's size in\n",
    "            the top border, or stop showing them\n",
    "\n",
    "Alt and a digit of the numeric keypad composes no character here: it is\n",
    "Alt-digit's block, or the digit, as the terminal sends it; Alt-G picks\n",
    "any character.\n",
};

struct Page {
  const char* const* lines;
  size_t count;
};
template <size_t N>
constexpr Page page_of(const char* const (&lines)[N]) {
  return {lines, N};
}
constexpr Page PAGES[] = {page_of(KEYS_PAGE), page_of(BOXES_PAGE), page_of(BOX_TOOLS_PAGE)};

// The foot ends each page on the last line of the screen; the rest must fit above it.
constexpr int PAGE_LINES = 23;
constexpr int count_lines(const Page& page) {
  int n = 0;
  for (size_t i = 0; i < page.count; ++i)
    for (const char* p = page.lines[i]; *p; ++p) n += *p == '\n';
  return n;
}

// At most 79 characters a line: the 80th would wrap onto the next line.
constexpr bool lines_fit(const Page& page) {
  for (size_t i = 0; i < page.count; ++i) {
    int len = 0;
    for (const char* p = page.lines[i]; *p; ++p) {
      len = *p == '\n' ? 0 : len + 1;
      if (len > 79) return false;
    }
  }
  return true;
}

constexpr bool pages_fit() {
  for (const Page& page : PAGES)
    if (count_lines(page) > PAGE_LINES || !lines_fit(page)) return false;
  return true;
}
static_assert(pages_fit(), "every extension page must fit the screen, each line within 79 characters");
}  // namespace

// Alt-H: the extension keys page by page, any key for the next; then the editing view again.
void show_extension_help() {
  const size_t pages = sizeof PAGES / sizeof PAGES[0];
  for (size_t i = 0; i < pages; ++i) {
    dialog_setup();
    for (size_t k = 0; k < PAGES[i].count; ++k) tty_print("%s", PAGES[i].lines[k]);
    tty_print(i + 1 < pages ? "\nPress any key for more ... " : "\nPress any key to exit help ... ");
    wait_any_key();
  }
  draw_editor_view();
}
