// The locale's character set, as set with setlocale(LC_CTYPE, "") at start.
#pragma once

// Whether characters leave and come in as UTF-8 (the codeset is spelt
// "UTF-8" or "utf8" by different systems; both count).
bool locale_is_utf8();
