// Alt-H: a read-only page in the style of the F1 help listing the keys every
// extension adds, mode by mode, until any key. Each extension adds its lines
// to the one table below; the page has room for 23 lines above its last one.
#include "screens/extension_help.h"

#include "console/console.h"
#include "screens/dialog.h"
#include "view/editor_view.h"

namespace {
constexpr const char* EXTENSION_HELP[] = {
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
    "Alt-G     - pick any character from a table; Enter places it\n",
    "Mouse     - click moves the cursor, left drag draws a line, right drag\n",
    "            (or left drag with Alt) marks a block\n",
};

// The page ends with one more line, the last of the screen; the rest must fit above it.
constexpr int PAGE_LINES = 23;
constexpr int count_lines() {
  int n = 0;
  for (const char* line : EXTENSION_HELP)
    for (const char* p = line; *p; ++p) n += *p == '\n';
  return n;
}
static_assert(count_lines() <= PAGE_LINES, "the extension page must fit the screen");

// At most 79 characters a line: the 80th would wrap onto the next line.
constexpr bool lines_fit() {
  for (const char* line : EXTENSION_HELP) {
    int len = 0;
    for (const char* p = line; *p; ++p) {
      len = *p == '\n' ? 0 : len + 1;
      if (len > 79) return false;
    }
  }
  return true;
}
static_assert(lines_fit(), "a line of 80 characters or more would wrap");
}  // namespace

// Alt-H: the extension keys, until any key; then the editing view again.
void show_extension_help() {
  dialog_setup();
  for (const char* line : EXTENSION_HELP) tty_print("%s", line);
  tty_print("\nPress any key to exit help ... ");
  wait_any_key();
  draw_editor_view();
}
