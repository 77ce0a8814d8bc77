// The menu screen: eleven pieces of text, written in order, each ending with LF.
#ifndef MENU_SCREEN_HPP
#define MENU_SCREEN_HPP

// The byte form is chosen when the program is built:
//   MENU_DOS_FORM 0: box-drawing characters in UTF-8 (a POSIX terminal's own encoding)
//   MENU_DOS_FORM 1: code page 437 bytes, as DOS shows them
// MENU_CONSOLE_UTF16 1 adds each piece as UTF-16 too, for the Windows console.
#ifndef MENU_DOS_FORM
#define MENU_DOS_FORM 0  // NOLINT(cppcoreguidelines-macro-usage): set by the build
#endif
#ifndef MENU_CONSOLE_UTF16
#define MENU_CONSOLE_UTF16 0  // NOLINT(cppcoreguidelines-macro-usage): set by the build
#endif
// MENU_DOS_IMAGE 1 adds the whole screen as MENU.COM writes it (code page 437 form only).
#ifndef MENU_DOS_IMAGE
#define MENU_DOS_IMAGE 0  // NOLINT(cppcoreguidelines-macro-usage): set by the build
#endif

struct MenuPiece {
  const char* text;  // in the build's byte form, LF line ends, no NUL
  unsigned length;   // bytes of text, its LF included
#if MENU_CONSOLE_UTF16
  const wchar_t* console_text;  // the same characters in UTF-16: length units
#endif
};

inline constexpr unsigned menu_screen_length = 11;

extern const MenuPiece menu_screen[menu_screen_length];

#if MENU_DOS_IMAGE
// The eleven pieces back to back as DOS's text stream writes them, each LF as CR LF, and
// after them a "$", which ends a string for DOS's print-string call (AH=09h).
inline constexpr unsigned menu_dos_screen_length = 520;
struct DosScreen {
  char bytes[menu_dos_screen_length];
  char end_mark;
};
// NOLINTNEXTLINE(readability-identifier-naming): named for the 8086 code that writes it
extern "C" const DosScreen menu_dos_screen;
#endif

#endif
