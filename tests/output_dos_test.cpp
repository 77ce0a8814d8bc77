// The DOS stream, on the host: DOS's write call is replaced by one that records each call
// and answers as told, since DOSBox cannot fail a write honestly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/dos.hpp"
#include "menu_screen.hpp"
#include "output.hpp"

namespace {

struct DosCall {
  unsigned handle;
  std::string data;
};
std::vector<DosCall> calls;

enum class Answer { all, short_count, error };
Answer answer_on_stdout = Answer::all;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DosOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    answer_on_stdout = Answer::all;
  }
  static std::vector<unsigned> handles() {
    std::vector<unsigned> out;
    out.reserve(calls.size());
    for (const DosCall& call : calls) {
      out.push_back(call.handle);
    }
    return out;
  }
};

TEST_F(DosOutputTest, TheScreenLeavesInOneWriteWithCrLfLineEnds) {
  for (const MenuPiece& piece : menu_screen) {
    output_write(piece);
  }
  EXPECT_TRUE(output_finish());
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].handle, 1U);
  EXPECT_EQ(calls[0].data, read_file(MENU_FIXTURES "/screen-dos.txt"));
}

TEST_F(DosOutputTest, AnErrorOrAShortWriteEndsWithOneLineOnHandle2) {
  for (const Answer answer : {Answer::error, Answer::short_count}) {
    calls.clear();
    answer_on_stdout = answer;
    for (const MenuPiece& piece : menu_screen) {
      output_write(piece);
    }
    EXPECT_FALSE(output_finish());
    EXPECT_EQ(handles(), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(calls.back().data, "menu: write error\r\n");
  }
}

TEST_F(DosOutputTest, AfterAFailedWriteTheRestIsStillWrittenInTurn) {
  // Long enough for three DOS writes.
  const std::string row(500, 'x');
  const MenuPiece piece{row.data(), static_cast<unsigned>(row.size())};
  answer_on_stdout = Answer::error;
  for (int i = 0; i < 5; ++i) {
    output_write(piece);
  }
  EXPECT_FALSE(output_finish());
  EXPECT_EQ(handles(), (std::vector<unsigned>{1, 1, 1, 2}));
  std::string written;
  for (const DosCall& call : calls) {
    written += call.handle == 1 ? call.data : "";
  }
  EXPECT_EQ(written, std::string(2500, 'x'));
}

}  // namespace

int dos_write(unsigned handle, const char* data, unsigned length) {
  calls.push_back({handle, std::string(data, length)});
  if (handle != 1) {
    return static_cast<int>(length);
  }
  switch (answer_on_stdout) {
    case Answer::error:
      return -1;
    case Answer::short_count:
      return static_cast<int>(length) - 1;
    case Answer::all:
      break;
  }
  return static_cast<int>(length);
}
