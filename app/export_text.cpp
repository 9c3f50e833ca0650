// The text export: the same glyphs the editor shows, one line per row.
#include "app/export_text.h"

#include "app/export_source.h"

int export_screen_text(std::FILE* out, bool ascii) {
  ExportOptions options;
  options.format = ascii ? ExportFormat::ascii : ExportFormat::text;
  return export_screen_source(out, options, nullptr);
}
