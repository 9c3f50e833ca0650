// A file asked for from outside the terminal (the browser page's Open): it
// is loaded as F8 loads a typed name, and only when the program waits for a
// command key, never in a question.
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/open_request.h"
#include "mode_play.h"
#include "records/editor_state.h"
#include "records/screen.h"
#include "test_support.h"

namespace {
class OpenRequestTest : public TempDirTest {
 protected:
  OpenRequestTest() : TempDirTest("/tmp/framewry-open-request-XXXXXX") {}
};

// What the waits of a play saw and did, each acting on what the program
// shows: a command key's wait, or a command screen (the dialog cursor).
struct Waits {
  std::string file;
  bool asked = false;             // the request was made
  bool taken = false;             // ... and queued
  bool answered = false;          // the command screen got its key
  bool welcome_in_screen = true;  // a request would have been taken on the command screen
};
Waits waits;

bool on_command_screen() { return console.cursor_shape == CURSOR_DIALOG; }

// Asks for the file at a command key, answers the load's "Press any key",
// and ends at the command key after it.
void open_at_command_key() {
  if (!waits.asked && open_request_welcome()) {
    waits.asked = true;
    waits.taken = open_request_put(waits.file.c_str());
  } else if (waits.asked && on_command_screen() && !waits.answered) {
    waits.welcome_in_screen = open_request_welcome();
    waits.answered = true;
    key_queue_push_deferred(' ');
  } else if (waits.answered && !on_command_screen()) {
    end_when_script_is_done();
  }
}

// F10 at a command key; at its question, asks for the file, then says N.
void open_in_the_quit_question() {
  if (!waits.answered && !on_command_screen() && !key_queue_has_deferred()) {
    key_queue_push_deferred(KC_F10);
  } else if (on_command_screen() && !waits.answered) {
    waits.welcome_in_screen = open_request_welcome();
    waits.taken = open_request_put(waits.file.c_str());
    waits.answered = true;
    key_queue_push_deferred('n');
  } else if (waits.answered && !on_command_screen()) {
    end_when_script_is_done();
  }
}

void play_with(void (*hook)()) {
  headless_on_wait(hook);
  editor.quit = 0;
  editor_mode_loops();
  headless_on_wait(nullptr);
  editor.quit = 0;
}
}  // namespace

TEST_F(OpenRequestTest, LoadsTheFileAsF8DoesAtACommandKey) {
  waits = Waits{};
  waits.file = path("box.scr");
  std::ofstream(waits.file, std::ios::binary) << "\xC9\xCD\xBB\r\n\xBA"
                                                 "A\xBA\r\n";
  editor.mode = MODE_SIZE;
  editor.modified = 1;
  play_with(open_at_command_key);
  EXPECT_TRUE(waits.taken);
  EXPECT_TRUE(waits.answered);
  EXPECT_FALSE(waits.welcome_in_screen);  // the load's own "Press any key"
  EXPECT_EQ(editor.mode, MODE_SINGLE);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(screen.width, 20);
  EXPECT_EQ(screen.height, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.rows[1]), 4),
            "\xBA"
            "A\xBA ");
  EXPECT_EQ(std::string(editor.last_path), waits.file);
  EXPECT_EQ(std::string(editor.file_name), waits.file);  // F7 offers it
}

TEST_F(OpenRequestTest, IsNotTakenInAQuestion) {
  waits = Waits{};
  waits.file = path("box.scr");
  std::ofstream(waits.file, std::ios::binary) << "AB\r\n";
  play_with(open_in_the_quit_question);
  EXPECT_TRUE(waits.answered);
  EXPECT_FALSE(waits.welcome_in_screen);
  EXPECT_FALSE(waits.taken);
  EXPECT_FALSE(key_queue_has_typed());
  EXPECT_EQ(screen.width, 40);  // the blank screen as it was
  EXPECT_EQ(editor.last_path[0], '\0');
}
