// The text export: the same glyphs the editor shows, one line per row.
#include "app/export_text.h"

#include "console/ascii_fallback.h"
#include "console/cp437.h"
#include "screen/screen.h"
#include "screen/screen_file.h"

int export_screen_text(std::FILE* out, bool ascii) {
  for (int r = 0; r < screen.height; ++r) {
    for (int c = 0; c < screen.width; ++c) {
      const uint8_t b = screen.rows[r][c];
      if (ascii) {
        std::fputc(ascii_stand_in(b), out);
      } else {
        char glyph[4];
        std::fwrite(glyph, 1, static_cast<size_t>(cp437_to_utf8(b, glyph)), out);
      }
    }
    std::fputc('\n', out);
  }
  // A full disk or a closed pipe shows only once the buffer goes out.
  if (std::fflush(out) != 0 || std::ferror(out)) return FILE_IO_ERROR;
  return FILE_OK;
}
