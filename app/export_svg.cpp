// The SVG export: the glyphs of the screen on a grid of fixed cells, so a
// frame drawn in the editor stays a frame in any browser.
#include "app/export_svg.h"

#include "console/cp437.h"
#include "screen/screen.h"
#include "screen/screen_file.h"

namespace {
constexpr int CELL_W = 11;     // pixels per column
constexpr int CELL_H = 20;     // pixels per row
constexpr int MARGIN = 10;     // blank border around the screen
constexpr int FONT_SIZE = 18;  // tall enough that vertical lines meet across rows
constexpr int BASELINE = 16;   // from the top of a cell

// Writes the glyph of byte b as UTF-8, with the characters XML gives a
// meaning to written as entities.
void put_glyph(std::FILE* out, uint8_t b) {
  switch (b) {
    case '&': std::fputs("&amp;", out); return;
    case '<': std::fputs("&lt;", out); return;
    case '>': std::fputs("&gt;", out); return;
    case '"': std::fputs("&quot;", out); return;
    case '\'': std::fputs("&apos;", out); return;
    default: break;
  }
  char glyph[4];
  std::fwrite(glyph, 1, static_cast<size_t>(cp437_to_utf8(b, glyph)), out);
}
}  // namespace

int export_screen_svg(std::FILE* out, bool light) {
  const char* background = light ? "#ffffff" : "#000000";
  const char* foreground = light ? "#000000" : "#c0c0c0";
  const int w = screen.width * CELL_W + 2 * MARGIN;
  const int h = screen.height * CELL_H + 2 * MARGIN;
  std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  std::fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", w,
               h, w, h);
  std::fprintf(out, "<rect width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", w, h, background);
  std::fprintf(out, "<g font-family=\"DejaVu Sans Mono,Consolas,Menlo,monospace\" font-size=\"%d\" fill=\"%s\">\n",
               FONT_SIZE, foreground);
  for (int r = 0; r < screen.height; ++r) {
    // textLength pins each row to its cells whatever the font's advance is.
    std::fprintf(out,
                 "<text x=\"%d\" y=\"%d\" textLength=\"%d\" lengthAdjust=\"spacingAndGlyphs\" "
                 "xml:space=\"preserve\">",
                 MARGIN, MARGIN + r * CELL_H + BASELINE, screen.width * CELL_W);
    for (int c = 0; c < screen.width; ++c) put_glyph(out, screen.rows[r][c]);
    std::fprintf(out, "</text>\n");
  }
  std::fprintf(out, "</g>\n</svg>\n");
  if (std::fflush(out) != 0 || std::ferror(out)) return FILE_IO_ERROR;
  return FILE_OK;
}
