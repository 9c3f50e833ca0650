/*
 * Asks the C library anew at each call, so a later setlocale counts.
 */
#include "system/locale.h"

#include <langinfo.h>
#include <strings.h>

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}
