# The screen, read from its text file when the build is configured. Included, it defines
#   menu_screen(FILE HEADER)  reads FILE, the screen as it is seen: UTF-8, LF line ends.
#                             At the first thing that a console cannot show as it stands,
#                             it sets menu_screen_error in the caller, one line that names
#                             the file, the line and the column (counted in characters)
#                             and why, and writes nothing. Otherwise it sets
#                             menu_screen_warnings, a line each for what wraps or scrolls
#                             away on an 80x25 console, and writes HEADER, from which the
#                             compiler makes every form of the screen: the screen, a
#                             string literal a line; code page 437's upper half; the
#                             sizes of the forms, which it also sets in the caller, as
#                             menu_utf8_bytes and menu_dos_bytes, with the code points of
#                             FILE and of the upper half, menu_screen_points and
#                             menu_cp437_points. HEADER is written only when its text
#                             changes, and the configure step runs again when FILE
#                             changes.
# The caller prints the error and the warnings, so that CMake shows no call stack below
# them.
# Code page 437's bytes 0x80 to 0xFF are cp437.txt beside the sources, 16 characters a
# line, the table that the compiler encodes from.
set(menu_cp437_name src/cp437.txt)
set(menu_cp437_table ${CMAKE_CURRENT_LIST_DIR}/../${menu_cp437_name})
# What to write in place of a character that code page 437 lacks, where the choice is
# plain: the character, then what stands for it.
set(menu_stand_ins U+20AC EUR U+2018 ' U+2019 ' U+201A ' U+2032 ' U+201C \" U+201D \"
    U+201E \" U+2033 \" U+2010 - U+2011 - U+2012 - U+2013 - U+2014 - U+2015 - U+2212 -
    U+2026 ... U+2122 TM U+00A9 "(C)" U+00AE "(R)" U+2192 -> U+2190 <-)

# menu_refuse(WHY): ends the calling function with menu_screen_error set to WHY.
macro(menu_refuse why)
  set(menu_screen_error "${why}" PARENT_SCOPE)
  return()
endmacro()

# menu_utf8_decode(FILE WHAT): sets POINTS, the code points of FILE, and BYTES, the UTF-8
# bytes of each as a hex string, in the caller. WHAT names FILE for a reader: at a byte
# that is not UTF-8 it refuses the file with the line and column.
macro(menu_utf8_decode file what)
  file(READ "${file}" hex HEX)
  set(POINTS "")
  set(BYTES "")
  set(line 1)
  set(column 1)
  set(follow 0)
  string(TOUPPER "${hex}" hex)
  string(REGEX MATCHALL ".." hex_bytes "${hex}")
  foreach(byte IN LISTS hex_bytes)
    math(EXPR value "0x${byte}")
    if(follow EQUAL 0)
      set(sequence "0x${byte}")
      set(utf8 ${byte})
      if(value LESS 128)
        set(point ${value})
      elseif(value GREATER_EQUAL 194 AND value LESS 224)
        math(EXPR point "${value} & 31")
        set(follow 1)
        set(least 128)
      elseif(value GREATER_EQUAL 224 AND value LESS 240)
        math(EXPR point "${value} & 15")
        set(follow 2)
        set(least 2048)
      elseif(value GREATER_EQUAL 240 AND value LESS 245)
        math(EXPR point "${value} & 7")
        set(follow 3)
        set(least 65536)
      else()
        menu_refuse("${what}:${line}:${column}: the byte ${sequence} is not UTF-8 there: \
save the file as UTF-8")
      endif()
    else()
      string(APPEND sequence " 0x${byte}")
      string(APPEND utf8 ${byte})
      if(value LESS 128 OR value GREATER 191)
        menu_refuse("${what}:${line}:${column}: the bytes ${sequence} are not UTF-8: save \
the file as UTF-8")
      endif()
      math(EXPR point "(${point} << 6) | (${value} & 63)")
      math(EXPR follow "${follow} - 1")
      # The shortest form of a character, and no surrogate or code point past U+10FFFF.
      if(follow EQUAL 0 AND (point LESS least OR (point GREATER_EQUAL 55296 AND point LESS 57344)
                             OR point GREATER 1114111))
        menu_refuse("${what}:${line}:${column}: the bytes ${sequence} are not UTF-8: save \
the file as UTF-8")
      endif()
    endif()
    if(follow EQUAL 0)
      list(APPEND POINTS ${point})
      list(APPEND BYTES ${utf8})
      if(point EQUAL 10)
        math(EXPR line "${line} + 1")
        set(column 1)
      else()
        math(EXPR column "${column} + 1")
      endif()
    endif()
  endforeach()
  if(NOT follow EQUAL 0)
    menu_refuse("${what}:${line}:${column}: the file ends inside a character, ${sequence}: \
it is not UTF-8")
  endif()
endmacro()

# menu_character(POINT UTF8): sets U, the code point as U+XXXX, and GLYPH, the character
# itself from its UTF-8 bytes UTF8 (a hex string), in the caller, for a message; GLYPH
# is empty for a control.
macro(menu_character point utf8)
  math(EXPR U "${point}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${U}" 2 -1 U)
  string(TOUPPER "${U}" U)
  string(LENGTH "${U}" digits)
  if(digits LESS 4)
    string(REPEAT 0 4 zeros)
    string(PREPEND U "${zeros}")
    string(REGEX REPLACE "^0+(....)$" "\\1" U "${U}")
  endif()
  string(PREPEND U "U+")
  # A control has no glyph to show, and string(ASCII) takes no NUL.
  set(units "")
  if(point GREATER 159)
    string(REGEX MATCHALL ".." units "${utf8}")
  endif()
  set(GLYPH "")
  foreach(unit IN LISTS units)
    math(EXPR unit "0x${unit}")
    string(ASCII ${unit} unit)
    string(APPEND GLYPH "${unit}")
  endforeach()
endmacro()

function(menu_screen file header)
  # Code page 437: each character of the upper half, by its code point, gives its byte.
  menu_utf8_decode("${menu_cp437_table}" ${menu_cp437_name})
  list(REMOVE_ITEM POINTS 10)
  set(cp437_points ${POINTS})
  list(LENGTH POINTS count)
  if(NOT count EQUAL 128)
    menu_refuse("${menu_cp437_name} holds ${count} characters, not the 128 of bytes 0x80 to 0xFF")
  endif()
  set(byte 128)
  foreach(point IN LISTS POINTS)
    set(cp437_${point} ${byte})
    math(EXPR byte "${byte} + 1")
  endforeach()

  # The file as it is tried, and, for one in the folder that cmake runs in, where a
  # relative path comes from, for a user who looks for it.
  set(from "give MENU_SCREEN the path of a screen file")
  if(DEFINED menu_run_folder)
    cmake_path(IS_PREFIX menu_run_folder "${file}" NORMALIZE from_run_folder)
    if(from_run_folder)
      set(from "a relative MENU_SCREEN is taken from the folder that cmake runs in, \
${menu_run_folder}")
    endif()
  endif()
  # if(EXISTS) is false for a file that cannot be read, which its folder still lists.
  if(NOT EXISTS "${file}")
    file(GLOB listed LIST_DIRECTORIES false "${file}")
    if(listed)
      menu_refuse("${file}: the file cannot be read: let the user who builds read it")
    endif()
    menu_refuse("${file}: no such file: ${from}")
  elseif(IS_DIRECTORY "${file}")
    menu_refuse("${file}: a folder, not a screen file: ${from}")
  endif()

  menu_utf8_decode("${file}" "${file}")
  set(screen_points ${POINTS})
  list(LENGTH POINTS characters)
  if(characters EQUAL 0)
    menu_refuse("${file}:1:1: the file is empty: a screen holds one character at least")
  endif()
  # Each line's width, in columns (a TAB moves to the next multiple of 8), and whether
  # it shows anything: one that holds only blanks loses nothing when it scrolls away.
  set(line 1)
  set(column 1)
  set(width 0)
  set(widths "")
  set(shown "")
  set(shows 0)
  foreach(point utf8 IN ZIP_LISTS POINTS BYTES)
    set(where "${file}:${line}:${column}")
    if(point EQUAL 10)
      list(APPEND widths ${width})
      list(APPEND shown ${shows})
      math(EXPR line "${line} + 1")
      set(column 1)
      set(width 0)
      set(shows 0)
      continue()
    elseif(point EQUAL 13)
      menu_refuse("${where}: a CR (U+000D): lines end with LF alone, and the forms that end \
them with CR LF add the CR: save the file with LF line ends")
    elseif(point EQUAL 9)
      math(EXPR width "(${width} / 8 + 1) * 8")
    elseif(point LESS 32 OR (point GREATER_EQUAL 127 AND point LESS 160))
      menu_character(${point} ${utf8})
      menu_refuse("${where}: ${U}, a control character: a screen holds no control but TAB \
and LF")
    elseif(point EQUAL 36)
      menu_refuse("${where}: \"$\": on DOS 1, MENU.COM writes the screen with the \
print-string call, which ends at the first \"$\": write USD or dollars in its place")
    elseif(point EQUAL 65279)
      menu_refuse("${where}: U+FEFF, a byte order mark: save the file as UTF-8 without one")
    elseif(point GREATER 127 AND NOT DEFINED cp437_${point})
      menu_character(${point} ${utf8})
      set(instead "")
      list(FIND menu_stand_ins ${U} at)
      if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET menu_stand_ins ${at} instead)
        set(instead ": write ${instead} in its place")
      endif()
      menu_refuse("${where}: ${U} \"${GLYPH}\" has no byte in code page 437, the characters \
of a DOS console, which ${menu_cp437_name} lists past ASCII${instead}")
    else()
      math(EXPR width "${width} + 1")
      if(NOT point EQUAL 32 AND NOT point EQUAL 160)
        set(shows 1)
      endif()
    endif()
    math(EXPR column "${column} + 1")
  endforeach()
  # A last line with no line end is a line too.
  math(EXPR line_ends "${line} - 1")
  if(column GREATER 1)
    list(APPEND widths ${width})
    list(APPEND shown ${shows})
  endif()
  list(LENGTH widths lines)

  # The rows that each line moves the cursor down on an 80x25 console; the screen takes
  # one more, the first. A terminal wraps when a character is written past its 80th
  # column; a PC's console (DOS's, DOSBox's) moves to the next row as soon as it has
  # written the 80th, so that there a line of 80 columns and its line end take two rows,
  # the second empty; its TAB writes blanks, which wrap, where a terminal's stops at the
  # last column. The count is the PC's, which is never less: a line that it keeps in
  # sight is seen on either console.
  set(warnings "")
  set(wide "")
  set(full "")
  set(downs "")
  set(total 1)
  set(number 0)
  foreach(width IN LISTS widths)
    math(EXPR number "${number} + 1")
    if(width GREATER 80)
      list(APPEND wide "line ${number} (${width} columns)")
    elseif(width EQUAL 80 AND number LESS_EQUAL line_ends)
      list(APPEND full "line ${number}")
    endif()
    math(EXPR down "${width} / 80")
    if(number LESS_EQUAL line_ends)
      math(EXPR down "${down} + 1")
    endif()
    list(APPEND downs ${down})
    math(EXPR total "${total} + ${down}")
  endforeach()
  if(wide)
    list(JOIN wide ", " wide)
    list(APPEND warnings "${file}: wider than the 80 columns of a console, so each wraps \
onto the next row: ${wide}")
  endif()
  if(full)
    list(JOIN full ", " full)
    list(APPEND warnings "${file}: 80 columns wide: on DOS the cursor moves to the next \
row after the 80th column, and the line end then leaves an empty row: ${full}")
  endif()
  # The first rows scroll away when the screen takes more than a console's 25; the lines
  # that start on them are out of sight.
  math(EXPR gone_rows "${total} - 25")
  set(row 0)
  set(first 0)
  set(last 0)
  set(number 0)
  foreach(down shows IN ZIP_LISTS downs shown)
    math(EXPR number "${number} + 1")
    if(row GREATER_EQUAL gone_rows)
      break()
    endif()
    if(shows OR first GREATER 0)
      if(first EQUAL 0)
        set(first ${number})
      endif()
      set(last ${number})
    endif()
    math(EXPR row "${row} + ${down}")
  endforeach()
  if(first GREATER 0)
    if(first EQUAL last)
      set(gone "line ${first} scrolls")
    else()
      set(gone "lines ${first} to ${last} scroll")
    endif()
    list(APPEND warnings "${file}: ${total} rows with the cursor's, more than the 25 of a \
console: ${gone} out of sight")
  endif()

  # Each form's size: UTF-8 as the file spells it; code page 437 and UTF-16 one unit a
  # character, each LF as CR LF.
  file(SIZE "${file}" utf8_bytes)
  math(EXPR dos_bytes "${characters} + ${line_ends}")

  # The file's text as C++ string literals, one a line: a backslash, a double quote, a
  # question mark (which could start a trigraph), a TAB and the line ends are escaped.
  file(READ "${file}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "?" "\\?" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" "\\n\" \\\n    \"" text "${text}")
  if(line_ends EQUAL lines)
    string(APPEND text "\\n")
  endif()
  file(READ "${menu_cp437_table}" cp437_half)
  string(REPLACE "\n" "" cp437_half "${cp437_half}")
  file(WRITE "${header}.new" "// Made by cmake/menu_screen.cmake from ${file}, which the
// configure step reads again when it changes: edit that file, not this one.
#ifndef MENU_SCREEN_DATA_HPP
#define MENU_SCREEN_DATA_HPP

// The sizes of the forms: UTF-8 with LF, and code page 437 with CR LF, whose UTF-16 form
// has as many units.
#define MENU_UTF8_BYTES ${utf8_bytes}
#define MENU_DOS_BYTES ${dos_bytes}
// The same, as text, for MENU.COM's hand-written code.
#define MENU_DOS_BYTES_TEXT \"${dos_bytes}\"

// The screen, a string literal a line, which concatenate to one: a prefix in front gives
// its encoding.
#define MENU_SCREEN_TEXT \\
    \"${text}\"

// The characters of code page 437's bytes 0x80 to 0xFF, in their order.
#define MENU_CP437_UPPER_HALF U\"${cp437_half}\"

#endif
")
  file(COPY_FILE "${header}.new" "${header}" ONLY_IF_DIFFERENT)
  file(REMOVE "${header}.new")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}" ${menu_cp437_table})
  set(menu_screen_error "" PARENT_SCOPE)
  set(menu_screen_warnings "${warnings}" PARENT_SCOPE)
  set(menu_utf8_bytes ${utf8_bytes} PARENT_SCOPE)
  set(menu_dos_bytes ${dos_bytes} PARENT_SCOPE)
  # Decoded once, for the manual page too.
  set(menu_screen_points ${screen_points} PARENT_SCOPE)
  set(menu_cp437_points ${cp437_points} PARENT_SCOPE)
endfunction()
