// The code page 437 / UTF-8 rewriting of the external editor's file: glyphs
// out, bytes back, line ends untouched, foreign bytes kept, unknown
// characters as '?'.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen/screen_file.h"
#include "screen/utf8_transcode.h"
#include "system/locale.h"

namespace {
class TranscodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/fw-transcode-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
    path = dir + "/screen.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void put(const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
  }
  std::string get() {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::string dir, path;
};

// Every byte that a row can hold except the line-end codes.
std::string all_row_bytes() {
  std::string s;
  for (int b = 1; b < 256; ++b)
    if (b != 10 && b != 13) s += static_cast<char>(b);
  return s;
}
}  // namespace

TEST_F(TranscodeTest, GlyphsGoOutAsUtf8AndLineEndsStay) {
  struct Case {
    const char* cp437;
    const char* utf8;
  };
  const Case cases[] = {
      {"abc \r\n", "abc \r\n"},
      {"\x01", "\xE2\x98\xBA"},                                  // smiling face
      {"\x09", "\xE2\x97\x8B"},                                  // white circle, not a tab
      {"\x1A", "\xE2\x86\x92"},                                  // arrow right, not an end-of-file mark
      {"\x7F", "\xE2\x8C\x82"},                                  // house
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // double corner, line, corner
      {"\x82", "\xC3\xA9"},                                      // e acute
      {"\xFF", "\xC2\xA0"},                                      // no-break space
      {"a\rb\r\n", "a\rb\r\n"},                                  // a CR inside a row stays a CR
  };
  for (const Case& c : cases) {
    put(c.cp437);
    EXPECT_EQ(cp437_file_to_utf8(path.c_str()), FILE_OK) << c.cp437;
    EXPECT_EQ(get(), c.utf8) << c.cp437;
  }
}

TEST_F(TranscodeTest, EveryRowByteSurvivesTheRoundTrip) {
  const std::string original = all_row_bytes() + "\r\n" + "x\ry\r\n" + all_row_bytes() + "\r\n";
  put(original);
  ASSERT_EQ(cp437_file_to_utf8(path.c_str()), FILE_OK);
  const std::string utf8 = get();
  // Nothing but the line ends remains a control code in the editor's view.
  for (char ch : utf8) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 32) {
      EXPECT_TRUE(b == 10 || b == 13) << int(b);
    }
  }
  ASSERT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OK);
  EXPECT_EQ(get(), original);
}

TEST_F(TranscodeTest, ComingBackUnknownCharactersBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"a\xE2\x82\xAC"
       "b\r\n",
       "a?b\r\n"},                                       // euro sign
      {"\xF0\x9F\x98\x80", "?"},                         // emoji
      {"e\xCC\x81", "e?"},                               // combining acute accent
      {"\xE2\x95\x90\xC2\xA0\xCE\xB1", "\xCD\xFF\xE0"},  // double line, no-break space, alpha
      {"\t\x7F\x1B", "\t\x7F\x1B"},                      // ASCII controls stay the bytes they are
      {"\xEF\xBB\xBFhi", "hi"},                          // byte order mark dropped
      {"h\xEF\xBB\xBFi", "h?i"},                         // ... only at the start
  };
  for (const Case& c : cases) {
    put(c.utf8);
    EXPECT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OK) << c.utf8;
    EXPECT_EQ(get(), c.cp437) << c.utf8;
  }
}

TEST_F(TranscodeTest, AFileThatIsNotUtf8ThroughoutIsKept) {
  const char* cases[] = {
      "\xC9\xCD\xCD\xBB\r\n",  // saved in code page 437: CD BB alone would pass for UTF-8
      "\xE2\x95\x90\r\n\xC9",  // UTF-8 but for one byte
      "\xB3 \xB3\r\n",         // lone continuation bytes
      "\xC0\xAF\xE0\x80\xAF",  // overlong forms
      "\xED\xA0\x80",          // a surrogate
      "\xF5\x80\x80\x80",      // beyond U+10FFFF
      "ab\xE2\x95",            // cut off at the end of the file
      "\xEF\xBB",              // a short file that only looks like a byte order mark
  };
  for (const char* c : cases) {
    put(c);
    EXPECT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OK) << c;
    EXPECT_EQ(get(), c) << c;
  }
}

TEST_F(TranscodeTest, LargeFilesComeBackWholeAcrossBufferBoundaries) {
  // Characters of three bytes land on every offset against the buffer size.
  for (int lead = 0; lead < 3; ++lead) {
    std::string utf8(static_cast<size_t>(lead), 'a'), expected(static_cast<size_t>(lead), 'a');
    for (int line = 0; line < 30; ++line) {
      for (int i = 0; i < 100; ++i) {
        utf8 += "\xE2\x95\x90";
        expected += '\xCD';
      }
      utf8 += "\n";
      expected += "\n";
    }
    put(utf8);
    ASSERT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OK);
    EXPECT_EQ(get(), expected) << lead;
  }
}

TEST_F(TranscodeTest, MissingAndOversizedFiles) {
  EXPECT_EQ(cp437_file_to_utf8(path.c_str()), FILE_OPEN_ERROR);
  EXPECT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OPEN_ERROR);
  EXPECT_EQ(cp437_file_to_utf8(dir.c_str()), FILE_OPEN_ERROR);  // a directory
  EXPECT_FALSE(std::filesystem::exists(path));                  // neither creates the file

  put(std::string(TRANSCODE_CP437_LIMIT + 1, 'a'));
  EXPECT_EQ(cp437_file_to_utf8(path.c_str()), FILE_IO_ERROR);

  put("");
  EXPECT_EQ(cp437_file_to_utf8(path.c_str()), FILE_OK);
  EXPECT_EQ(utf8_file_to_cp437(path.c_str()), FILE_OK);
  EXPECT_EQ(get(), "");
}

TEST(LocaleIsUtf8, FollowsTheCharacterSet) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_TRUE(locale_is_utf8());
  std::setlocale(LC_ALL, "C");
  EXPECT_FALSE(locale_is_utf8());
}
