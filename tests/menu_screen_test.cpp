// The table itself: every piece, byte for byte, in the form this test is built for.
#include "menu_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The frame's characters as code page 437 bytes, and as UTF-8.
struct FrameByte {
  unsigned char cp437;
  const char* utf8;
};
constexpr FrameByte frame_bytes[] = {
    {0xC9, "╔"}, {0xCB, "╦"}, {0xBB, "╗"}, {0xCD, "═"}, {0xBA, "║"}, {0xCC, "╠"},
    {0xCE, "╬"}, {0xB9, "╣"}, {0xC8, "╚"}, {0xCA, "╩"}, {0xBC, "╝"},
};

// The DOS form of a screen text: each frame character replaced by its one byte.
std::string to_cp437(std::string text) {
  for (const FrameByte& frame : frame_bytes) {
    const std::string glyph = frame.utf8;
    for (auto at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at + 1)) {
      text.replace(at, glyph.size(), 1, static_cast<char>(frame.cp437));
    }
  }
  return text;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

const std::string indent = "\t\t   ";
const std::string rule = repeat("═", 7);
const std::string long_rule = repeat("═", 32);

std::string choice_row(char digit, const std::string& label, std::size_t spaces) {
  return indent + "║     " + digit + " ║ " + label + std::string(spaces, ' ') + "║\n";
}

struct Expected {
  const char* name;
  std::string glyph_text;
};

const Expected expected_pieces[menu_screen_length] = {
    {"lead-in", std::string(15, '\n')},
    {"top border", indent + "╔" + rule + "╦" + long_rule + "╗\n"},
    {"header", indent + "║ PRESS ║ FOR" + std::string(28, ' ') + "║\n"},
    {"rule", indent + "╠" + rule + "╬" + long_rule + "╣\n"},
    {"choice 1", choice_row('1', "Run Word Processor", 13)},
    {"choice 2", choice_row('2', "Run Spreadsheet", 16)},
    {"choice 3", choice_row('3', "Run Data Base", 18)},
    {"choice 4", choice_row('4', "Play Games", 21)},
    {"choice 5", choice_row('5', "Format a Disk", 18)},
    {"choice 6", choice_row('6', "Backup Hard Disk To Floppies", 3)},
    {"bottom border", indent + "╚" + rule + "╩" + long_rule + "╝\n"},
};

std::string piece_text(unsigned i) { return {menu_screen[i].text, menu_screen[i].length}; }

TEST(MenuScreen, EachPieceIsTheScreenRowInThisBuildsForm) {
  for (unsigned i = 0; i < menu_screen_length; ++i) {
    const std::string& glyphs = expected_pieces[i].glyph_text;
    EXPECT_EQ(piece_text(i), MENU_DOS_FORM ? to_cp437(glyphs) : glyphs) << expected_pieces[i].name;
  }
}

// Counted in the program's own text: a byte a character in the DOS form; in UTF-8, a
// lead byte and the 10xxxxxx bytes that follow it.
TEST(MenuScreen, FrameRowsAre47CharactersAndOneLf) {
  for (unsigned i = 1; i < menu_screen_length; ++i) {
    const std::string text = piece_text(i);
    const auto following = std::count_if(text.begin(), text.end(), [](char c) {
      return !MENU_DOS_FORM && (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
    });
    EXPECT_EQ(text.size() - static_cast<std::size_t>(following), 48U) << expected_pieces[i].name;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << expected_pieces[i].name;
  }
}

TEST(MenuScreen, HoldsNoCrNulOrPercentAndNoControlButTabAndLf) {
  unsigned total = 0;
  for (unsigned i = 0; i < menu_screen_length; ++i) {
    const std::string text = piece_text(i);
    total += menu_screen[i].length;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << expected_pieces[i].name;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 || c == '\t' || c == '\n') << expected_pieces[i].name;
      EXPECT_NE(c, '%');
      EXPECT_NE(byte, 0x7F);
    }
  }
  EXPECT_EQ(total, MENU_DOS_FORM ? 495U : 789U);
}

// Spelt out byte by byte, apart from the helpers above.
TEST(MenuScreen, TopBorderBeginsAsSpeltOutInThisBuildsBytes) {
  const std::string expected =
      MENU_DOS_FORM ? "\t\t   \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB"
                    : "\t\t   \xE2\x95\x94" + repeat("\xE2\x95\x90", 7) + "\xE2\x95\xA6";
  EXPECT_EQ(piece_text(1).substr(0, expected.size()), expected);
}

}  // namespace
