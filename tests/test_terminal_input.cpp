// The terminal's input over a pipe and a clock of the test's own: pastes
// that never end, keys around a paste's end, and mouse gestures across a
// fold that moves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "terminal/input.h"
#include "terminal/row_fold.h"
#include "test_support.h"

namespace {
long long fake_now = 0;
long long fake_clock() { return fake_now; }

class TerminalInputTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_EQ(pipe(fds), 0);
    in = InputState{};
    in.fd = fds[0];
    in.clock_us = fake_clock;
    fake_now = 1000000;
  }
  void TearDown() override {
    close(fds[0]);
    close(fds[1]);
  }

  // The bytes arrive in one read; the input takes them without waiting.
  void arrive(const std::string& bytes, const InputView& view = {ROW_FOLD_NONE, false, true}) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    input_read(in, view, 0);
  }
  // No byte comes for `ms`: the input looks again.
  void quiet(long long ms) {
    fake_now += ms * 1000;
    input_read(in, {ROW_FOLD_NONE, false, true}, 0);
  }
  // Every key queued, in the order key_read hands them out, with whether it was pasted.
  std::vector<std::pair<KeyCode, bool>> keys() {
    std::vector<std::pair<KeyCode, bool>> out;
    while (key_queue_has_typed() || key_queue_has_deferred()) {
      const KeyCode k = key_read();
      out.emplace_back(k, key_was_pasted());
    }
    return out;
  }

  int fds[2] = {-1, -1};
  InputState in{};
};

const std::string E = "\x1b";
using Keys = std::vector<std::pair<KeyCode, bool>>;

TEST_F(TerminalInputTest, APasteWhoseEndNeverComesEndsAfterHalfASecondOfQuiet) {
  arrive(E + "[200~" + "hi");
  quiet(499);
  arrive("a");  // still within the paste: taken literally
  quiet(500);
  arrive("b" + E + "[21~");  // a key again, and F10 acts
  EXPECT_EQ(keys(), (Keys{{'h', true}, {'i', true}, {'a', true}, {'b', false}, {KC_F10, false}}));
}

TEST_F(TerminalInputTest, AKeyAfterAPastesEndInTheSameReadComesAfterThePaste) {
  arrive(E + "[200~" + "abc" + E + "[201~" + "X");
  EXPECT_EQ(keys(), (Keys{{'a', true}, {'b', true}, {'c', true}, {'X', false}}));
}

TEST_F(TerminalInputTest, APasteTooLongIsCutAndWhatFollowsItsEndIsKeysAgain) {
  arrive(E + "[200~");
  const std::string chunk(200, 'x');
  for (int i = 0; i < 256 * 1024 / 200 + 10; ++i) {
    arrive(chunk);
    while (key_queue_has_deferred()) key_read();
  }
  arrive("y" + E + "[201~" + "z");  // past the limit: y is dropped, z after the end is a key
  EXPECT_EQ(keys(), (Keys{{'z', false}}));
}

// A press and its release on one terminal cell give one console cell, even
// when the press moved the cursor so that the picture's fold moved.
TEST_F(TerminalInputTest, AGestureKeepsTheFoldOfItsPress) {
  const InputView before{0, false, true};  // the top border folded away
  const InputView after{24, false, true};  // the status line folded away instead
  arrive(E + "[<0;5;2M", before);
  EXPECT_TRUE(input_button_held(in));
  arrive(E + "[<0;5;2m", after);
  EXPECT_FALSE(input_button_held(in));
  std::vector<MouseEvent> events;
  while (key_queue_has_typed()) {
    ASSERT_EQ(key_read(), KC_MOUSE);
    events.push_back(mouse_event_last());
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].row, 3);  // terminal row 2 below a folded console row 1
  EXPECT_EQ(events[1].row, events[0].row);
  EXPECT_EQ(events[1].col, events[0].col);
  // The next gesture takes the fold of its own press.
  arrive(E + "[<0;5;2M", after);
  key_read();
  EXPECT_EQ(mouse_event_last().row, 2);
}
// Two left presses on one cell within 400 ms are a double click; a third
// starts over, and a press elsewhere or later is a click of its own.
TEST_F(TerminalInputTest, ADoubleClickIsTwoLeftPressesOnOneCellSoonAfterEachOther) {
  const InputView view{ROW_FOLD_NONE, false, true};
  const auto click = [&](int col, int row, long long after_ms) {
    fake_now += after_ms * 1000;
    arrive(E + "[<0;" + std::to_string(col) + ";" + std::to_string(row) + "M", view);
    arrive(E + "[<0;" + std::to_string(col) + ";" + std::to_string(row) + "m", view);
    int clicks = 0;
    while (key_queue_has_typed()) {
      key_read();
      if (mouse_event_last().action == MouseAction::press) clicks = mouse_event_last().clicks;
    }
    return clicks;
  };
  EXPECT_EQ(click(10, 5, 0), 1);
  EXPECT_EQ(click(10, 5, 300), 2);
  EXPECT_EQ(click(10, 5, 100), 1);  // a third press starts over
  EXPECT_EQ(click(11, 5, 100), 1);  // another cell
  EXPECT_EQ(click(11, 5, 401), 1);  // too late
  EXPECT_EQ(click(11, 5, 400), 2);
}
}  // namespace
