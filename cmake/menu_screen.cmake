# The screen, read from its text file when the build is configured. Included, it defines
#   menu_screen(FILE HEADER)  reads FILE, the screen as it is seen: UTF-8, LF line ends.
#                             It stops the configure step, with one line that names the
#                             file, the line and the column (counted in characters) and
#                             why, at the first thing that a console cannot show as it
#                             stands; it warns of lines that wrap on an 80x25 console and
#                             of lines that scroll away from it. Then it writes HEADER,
#                             from which the compiler makes every form of the screen:
#                             the screen one UTF-8 literal a line, code page 437's upper
#                             half, and the sizes of the forms, which it also sets in the
#                             caller, as menu_utf8_bytes and menu_dos_bytes. HEADER is
#                             written only when its text changes, and the configure step
#                             runs again when FILE changes.
# Code page 437's bytes 0x80 to 0xFF are cp437.txt beside the sources, 16 characters a
# line, the table that the compiler encodes from. Each message about the screen's file
# begins with a blank, which has CMake print it as it stands, on one line, where it
# would wrap other text.
set(menu_cp437_table ${CMAKE_CURRENT_LIST_DIR}/../src/cp437.txt)

# menu_utf8_decode(FILE WHAT): sets POINTS, the code points of FILE, and BYTES, the UTF-8
# bytes of each as a hex string, in the caller. WHAT names FILE for a reader: at a byte
# that is not UTF-8 it stops with the line and column.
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
        message(FATAL_ERROR " ${what}:${line}:${column}: the byte ${sequence} is not UTF-8 \
there: save the file as UTF-8")
      endif()
    else()
      string(APPEND sequence " 0x${byte}")
      string(APPEND utf8 ${byte})
      if(value LESS 128 OR value GREATER 191)
        message(FATAL_ERROR " ${what}:${line}:${column}: the bytes ${sequence} are not UTF-8: \
save the file as UTF-8")
      endif()
      math(EXPR point "(${point} << 6) | (${value} & 63)")
      math(EXPR follow "${follow} - 1")
      # The shortest form of a character, and no surrogate or code point past U+10FFFF.
      if(follow EQUAL 0 AND (point LESS least OR (point GREATER_EQUAL 55296 AND point LESS 57344)
                             OR point GREATER 1114111))
        message(FATAL_ERROR " ${what}:${line}:${column}: the bytes ${sequence} are not UTF-8: \
save the file as UTF-8")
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
    message(FATAL_ERROR " ${what}:${line}:${column}: the file ends inside a character, \
${sequence}: it is not UTF-8")
  endif()
endmacro()

# menu_character(POINT UTF8): sets U, the code point as U+XXXX, and GLYPH, the character
# itself from its UTF-8 bytes UTF8 (a hex string), in the caller, for a message.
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
  string(REGEX MATCHALL ".." units "${utf8}")
  set(GLYPH "")
  foreach(unit IN LISTS units)
    math(EXPR unit "0x${unit}")
    string(ASCII ${unit} unit)
    string(APPEND GLYPH "${unit}")
  endforeach()
endmacro()

function(menu_screen file header)
  # Code page 437: each character of the upper half, by its code point, gives its byte.
  menu_utf8_decode(${menu_cp437_table} src/cp437.txt)
  list(REMOVE_ITEM POINTS 10)
  list(LENGTH POINTS count)
  if(NOT count EQUAL 128)
    message(FATAL_ERROR "src/cp437.txt holds ${count} characters, not the 128 of bytes 0x80 to 0xFF")
  endif()
  set(byte 128)
  foreach(point IN LISTS POINTS)
    set(cp437_${point} ${byte})
    math(EXPR byte "${byte} + 1")
  endforeach()

  menu_utf8_decode(${file} ${file})
  list(LENGTH POINTS characters)
  if(characters EQUAL 0)
    message(FATAL_ERROR " ${file}:1:1: the file is empty: a screen holds one character at least")
  endif()
  # Each line's width, in columns: a TAB moves to the next multiple of 8.
  set(line 1)
  set(column 1)
  set(width 0)
  set(widths "")
  foreach(point utf8 IN ZIP_LISTS POINTS BYTES)
    set(where "${file}:${line}:${column}")
    if(point EQUAL 10)
      list(APPEND widths ${width})
      math(EXPR line "${line} + 1")
      set(column 1)
      set(width 0)
      continue()
    elseif(point EQUAL 13)
      message(FATAL_ERROR " ${where}: a CR (U+000D): lines end with LF alone, and the \
forms that end them with CR LF add the CR: save the file with LF line ends")
    elseif(point EQUAL 9)
      math(EXPR width "(${width} / 8 + 1) * 8")
    elseif(point LESS 32 OR (point GREATER_EQUAL 127 AND point LESS 160))
      menu_character(${point} ${utf8})
      message(FATAL_ERROR " ${where}: ${U}, a control character: a screen holds no \
control but TAB and LF")
    elseif(point EQUAL 36)
      message(FATAL_ERROR " ${where}: \"$\": on DOS 1, MENU.COM writes the screen with \
the print-string call, which ends at the first \"$\"")
    elseif(point EQUAL 65279)
      message(FATAL_ERROR " ${where}: U+FEFF, a byte order mark: save the file as UTF-8 \
without one")
    elseif(point GREATER 127 AND NOT DEFINED cp437_${point})
      menu_character(${point} ${utf8})
      message(FATAL_ERROR " ${where}: ${U} \"${GLYPH}\" has no byte in code page 437, \
the characters of a DOS console and of every file the program writes for DOS")
    else()
      math(EXPR width "${width} + 1")
    endif()
    math(EXPR column "${column} + 1")
  endforeach()
  # A last line with no line end is a line too.
  math(EXPR line_ends "${line} - 1")
  if(column GREATER 1)
    list(APPEND widths ${width})
  endif()
  list(LENGTH widths lines)

  # Lines wider than a console wrap: each takes a row for every 80 columns or part.
  set(wide "")
  set(rows "")
  set(number 0)
  foreach(width IN LISTS widths)
    math(EXPR number "${number} + 1")
    if(width GREATER 80)
      list(APPEND wide "line ${number} (${width} columns)")
    endif()
    if(width EQUAL 0)
      list(APPEND rows 1)
    else()
      math(EXPR row_count "(${width} + 79) / 80")
      list(APPEND rows ${row_count})
    endif()
  endforeach()
  if(wide)
    list(JOIN wide ", " wide)
    message(WARNING " ${file}: wider than the 80 columns of a console, so each wraps onto \
the next row: ${wide}")
  endif()
  # The first lines scroll away when the rows that the lines take, and the cursor's row
  # after the last line end, are more than a console's 25.
  if(lines GREATER 25)
    set(total 0)
    foreach(row_count IN LISTS rows)
      math(EXPR total "${total} + ${row_count}")
    endforeach()
    if(line_ends EQUAL lines)
      math(EXPR total "${total} + 1")
    endif()
    set(gone 0)
    foreach(row_count IN LISTS rows)
      if(total LESS_EQUAL 25)
        break()
      endif()
      math(EXPR total "${total} - ${row_count}")
      math(EXPR gone "${gone} + 1")
    endforeach()
    if(gone EQUAL 1)
      set(gone "line 1 scrolls")
    else()
      set(gone "lines 1 to ${gone} scroll")
    endif()
    message(WARNING " ${file}: ${lines} lines, more than the 25 rows of a console: ${gone} \
away")
  endif()

  # Each form's size: UTF-8 as the file spells it; code page 437 and UTF-16 one unit a
  # character, each LF as CR LF.
  file(SIZE ${file} utf8_bytes)
  math(EXPR dos_bytes "${characters} + ${line_ends}")

  # The file's text as C++ literals, one a line: a backslash, a double quote, a question
  # mark (which could start a trigraph), a TAB and the line ends are escaped.
  file(READ ${file} text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "?" "\\?" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" "\\n\", \\\n    u8\"" text "${text}")
  if(line_ends EQUAL lines)
    string(APPEND text "\\n")
  endif()
  file(READ ${menu_cp437_table} cp437_half)
  string(REPLACE "\n" "" cp437_half "${cp437_half}")
  file(WRITE ${header}.new "// Made by cmake/menu_screen.cmake from ${file}, which the
// configure step reads again when it changes: edit that file, not this one.
#ifndef MENU_SCREEN_DATA_HPP
#define MENU_SCREEN_DATA_HPP

// The sizes of the forms: UTF-8 with LF, and code page 437 with CR LF, whose UTF-16 form
// has as many units.
#define MENU_UTF8_BYTES ${utf8_bytes}
#define MENU_DOS_BYTES ${dos_bytes}
// The same, as text, for MENU.COM's hand-written code.
#define MENU_DOS_BYTES_TEXT \"${dos_bytes}\"

// The screen, one UTF-8 literal a line.
#define MENU_SCREEN_LINES \\
    u8\"${text}\"

// The characters of code page 437's bytes 0x80 to 0xFF, in their order.
#define MENU_CP437_UPPER_HALF U\"${cp437_half}\"

#endif
")
  file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
  file(REMOVE ${header}.new)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file} ${menu_cp437_table})
  set(menu_utf8_bytes ${utf8_bytes} PARENT_SCOPE)
  set(menu_dos_bytes ${dos_bytes} PARENT_SCOPE)
endfunction()
