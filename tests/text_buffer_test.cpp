// The buffer under every stream: line ends, blocks at the edges of its room, failures.
#include "text_buffer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> blocks;
int failing_block = -1;  // the index of the block the sink refuses, or -1

bool record(const char* data, unsigned length) {
  blocks.emplace_back(data, length);
  return static_cast<int>(blocks.size()) - 1 != failing_block;
}

class TextBufferTest : public testing::Test {
 protected:
  void SetUp() override {
    blocks.clear();
    failing_block = -1;
  }
  static void write(auto& buffer, const std::string& text) {
    buffer.write(text.data(), static_cast<unsigned>(text.size()));
  }
};

TEST_F(TextBufferTest, WritesNothingWhenGivenNothing) {
  TextBuffer<char, 8, true, record> buffer;
  EXPECT_TRUE(buffer.finish());
  EXPECT_TRUE(blocks.empty());
}

TEST_F(TextBufferTest, BlocksAtTheEdgesOfItsRoom) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> blocks;
  };
  const Case cases[] = {
      {"exactly full leaves in one block at the end", {"abcd"}, {"abcd"}},
      {"one over starts a second block", {"abcde"}, {"abcd", "e"}},
      {"a CR LF split by the edge", {"abc\n"}, {"abc\r", "\n"}},
      {"a CR LF that just fits", {"ab\n"}, {"ab\r\n"}},
      {"pieces join up", {"a\n", "b", "\n"}, {"a\r\nb", "\r\n"}},
      {"text three blocks long", {"abcdefghij"}, {"abcd", "efgh", "ij"}},
  };
  for (const Case& c : cases) {
    blocks.clear();
    TextBuffer<char, 4, true, record> buffer;
    for (const std::string& text : c.writes) {
      write(buffer, text);
    }
    EXPECT_TRUE(buffer.finish()) << c.name;
    EXPECT_EQ(blocks, c.blocks) << c.name;
  }
}

TEST_F(TextBufferTest, WithoutCrLfTheTextGoesOverUnchanged) {
  TextBuffer<char, 4, false, record> buffer;
  write(buffer, "ab\n");
  write(buffer, "cdefghi\n");
  EXPECT_TRUE(buffer.finish());
  EXPECT_EQ(blocks, (std::vector<std::string>{"ab\nc", "defg", "hi\n"}));
}

TEST_F(TextBufferTest, AFailedBlockIsReportedAndTheRestStillGoesOut) {
  failing_block = 0;
  TextBuffer<char, 4, true, record> buffer;
  write(buffer, "abcdefg");
  EXPECT_FALSE(buffer.finish());
  EXPECT_EQ(blocks, (std::vector<std::string>{"abcd", "efg"}));

  // finish() leaves the buffer as new: a later, good run succeeds.
  failing_block = -1;
  blocks.clear();
  write(buffer, "x");
  EXPECT_TRUE(buffer.finish());
  EXPECT_EQ(blocks, std::vector<std::string>{"x"});
}

TEST_F(TextBufferTest, AFailureInTheLastBlockIsReported) {
  failing_block = 1;
  TextBuffer<char, 4, true, record> buffer;
  write(buffer, "abcdef");
  EXPECT_FALSE(buffer.finish());
  EXPECT_EQ(blocks.size(), 2U);
}

}  // namespace
