#include "console/open_request.h"

#include <cstring>

#include "console/key_queue.h"

namespace {
struct OpenRequest {
  bool welcome = false;  // the key reader waits for a command key
  char name[4096] = {};  // the file of the last request
};
OpenRequest request;
}  // namespace

void open_request_window(bool waiting) { request.welcome = waiting; }

bool open_request_welcome() { return request.welcome; }

bool open_request_put(const char* name) {
  const size_t len = std::strlen(name);
  if (!request.welcome || len == 0 || len >= sizeof request.name) return false;
  std::memcpy(request.name, name, len + 1);
  key_queue_push_typed(KC_OPEN_FILE);
  request.welcome = false;  // one request at a time
  return true;
}

const char* open_request_name() { return request.name; }
