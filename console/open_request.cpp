#include "console/open_request.h"

#include <cstring>

#include "console/key_queue.h"

namespace {
struct OpenRequest {
  char name[4096] = {};  // the file of the last request
};
OpenRequest request;
}  // namespace

bool open_request_put(const char* name) {
  const size_t len = std::strlen(name);
  if (!open_window.welcome || len == 0 || len >= sizeof request.name) return false;
  std::memcpy(request.name, name, len + 1);
  key_queue_push_typed(KC_OPEN_FILE);
  open_window.welcome = false;  // one request at a time
  return true;
}

const char* open_request_name() { return request.name; }
