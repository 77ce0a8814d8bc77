// The menu screen, whole, in each form that a console takes. The compiler makes every
// form from one text, line ends included, which the configure step writes from the
// screen's text file (menu_screen_data.hpp, in the build folder, with the sizes); each
// console's output writes the one it needs.
#ifndef MENU_SCREEN_HPP
#define MENU_SCREEN_HPP

#include "menu_screen_data.hpp"

// Length units of text back to back, with no NUL after them.
template <typename Unit, unsigned Length>
struct ScreenForm {
  Unit units[Length];
};

// UTF-8, LF line ends: a POSIX terminal's own form.
inline constexpr unsigned menu_utf8_bytes = MENU_UTF8_BYTES;
extern const ScreenForm<char, menu_utf8_bytes> menu_utf8_screen;

// Code page 437 bytes, CR LF line ends: what DOS's text stream writes, and what a file
// holds on DOS and Windows. A "$" follows the last byte, not part of the screen: it ends
// the text for DOS's print-string call (int 21h, AH=09h).
inline constexpr unsigned menu_dos_bytes = MENU_DOS_BYTES;
extern const ScreenForm<char, menu_dos_bytes + 1> menu_dos_screen;

// UTF-16, CR LF line ends: the Windows console's own form, one unit a character.
inline constexpr unsigned menu_utf16_units = MENU_DOS_BYTES;
extern const ScreenForm<char16_t, menu_utf16_units> menu_utf16_screen;

#endif
