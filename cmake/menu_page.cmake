# The manual page's picture of the screen, made from the screen file when the build is
# configured. Included after menu_screen(), from the code points that it decoded, it
# defines
#   menu_page()  sets, in the caller, for docs/menu.1:
#     MENU_PAGE_GLYPHS  the roff lines that define a string for each character of the
#                       screen beyond ASCII: the character itself on a device that has
#                       every one of them, else one ASCII character in its place
#     MENU_PAGE_SCREEN  the screen's lines from its first that is not blank, as roff text
#                       for no-fill mode: TABs expanded to every eighth column, the blank
#                       columns in front that every line has taken away
#     MENU_PAGE_LEAD    a sentence: how many blank lines come before those, and how many
#                       blank columns in front of each
#     MENU_PAGE_WIDEST  the columns of the widest line
#     MENU_PAGE_ROWS    the rows of a console that show the first line that is not
#                       blank, the cursor's row after the last line end among them
#
# The ASCII character that stands for each character of code page 437's upper half, in
# the order of src/cp437.txt: the letter without its accent, "+", "=", "-" and "|" for the
# lines of a box ("+" for a corner or a join), "#" for a shade or a block, a space for the
# no-break space, "?" for the rest.
string(JOIN "" menu_page_ascii "CueaaaaceeeiiiAA" "E??ooouuyOU?????" "aiounN??????????"
       "###|++++++|+++++" "++++-++++++++=++" "+++++++++++#####" "????????????????"
       "??????????????# ")
# Counts up to twenty are written as words, as the texts write them.
set(menu_page_words zero one two three four five six seven eight nine ten eleven twelve
    thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty)

# menu_page_count(VARIABLE N WHAT): sets VARIABLE to "no WHATs", "one WHAT" or "N WHATs",
# N as a word up to twenty.
function(menu_page_count variable n what)
  if(n EQUAL 0)
    set(${variable} "no ${what}s" PARENT_SCOPE)
  elseif(n EQUAL 1)
    set(${variable} "one ${what}" PARENT_SCOPE)
  elseif(n GREATER 20)
    set(${variable} "${n} ${what}s" PARENT_SCOPE)
  else()
    list(GET menu_page_words ${n} word)
    set(${variable} "${word} ${what}s" PARENT_SCOPE)
  endif()
endfunction()

function(menu_page)
  set(index 0)
  foreach(point IN LISTS menu_cp437_points)
    string(SUBSTRING "${menu_page_ascii}" ${index} 1 ascii_${point})
    math(EXPR index "${index} + 1")
  endforeach()

  # Each line's roff text and width (to its last character but a TAB, which wraps no
  # line), in line_N and width_N; the blank columns in front of each line that is not
  # blank, in front_N. A character that roff would take otherwise is escaped; each
  # character beyond ASCII is its string, named by its code point.
  set(POINTS ${menu_screen_points})
  set(lines 0)
  set(text "")
  set(width 0)
  set(reach 0)
  set(front "")
  set(glyphs "")
  # An LF after the last point ends a last line that has none; after a last LF it ends
  # an empty line, which is none.
  list(GET POINTS -1 last_point)
  list(APPEND POINTS 10)
  foreach(point IN LISTS POINTS)
    if(point EQUAL 10)
      math(EXPR lines "${lines} + 1")
      set(line_${lines} "${text}")
      set(width_${lines} ${reach})
      set(front_${lines} "${front}")
      set(text "")
      set(width 0)
      set(reach 0)
      set(front "")
      continue()
    endif()
    if(point EQUAL 9)
      math(EXPR next "(${width} / 8 + 1) * 8")
      math(EXPR blanks "${next} - ${width}")
      string(REPEAT " " ${blanks} character)
      set(width ${next})
    else()
      if(front STREQUAL "" AND NOT point EQUAL 32)
        set(front ${width})
      endif()
      math(EXPR width "${width} + 1")
      set(reach ${width})
      if(point GREATER 127)
        math(EXPR code "${point}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${code}" 2 -1 code)
        string(TOUPPER "${code}" code)
        string(LENGTH "${code}" digits)
        while(digits LESS 4)
          string(PREPEND code 0)
          math(EXPR digits "${digits} + 1")
        endwhile()
        set(character "\\*[menu-u${code}]")
        if(NOT "${code}" IN_LIST glyphs)
          list(APPEND glyphs ${code})
          set(fallback_${code} "${ascii_${point}}")
        endif()
      else()
        string(ASCII ${point} character)
        if(point EQUAL 92)
          set(character "\\e")
        elseif(point EQUAL 45)
          set(character "\\-")
        elseif(point EQUAL 39)
          set(character "\\(aq")
        elseif(point EQUAL 96)
          set(character "\\(ga")
        elseif(point EQUAL 94)
          set(character "\\(ha")
        elseif(point EQUAL 126)
          set(character "\\(ti")
        endif()
      endif()
    endif()
    string(APPEND text "${character}")
  endforeach()
  if(last_point EQUAL 10)
    math(EXPR lines "${lines} - 1")
  endif()

  set(first 0)
  set(least "")
  set(widest 0)
  foreach(n RANGE 1 ${lines})
    if(NOT front_${n} STREQUAL "")
      if(first EQUAL 0)
        set(first ${n})
      endif()
      if(least STREQUAL "" OR front_${n} LESS least)
        set(least ${front_${n}})
      endif()
    endif()
    if(width_${n} GREATER widest)
      set(widest ${width_${n}})
    endif()
  endforeach()
  # A screen of blank lines alone shows none here.
  set(screen ".\\\" The screen has no line that is not blank.")
  if(first EQUAL 0)
    math(EXPR first "${lines} + 1")
    set(least 0)
  else()
    set(screen "")
    foreach(n RANGE ${first} ${lines})
      if(front_${n} STREQUAL "")
        string(APPEND screen "\n")
      else()
        string(SUBSTRING "${line_${n}}" ${least} -1 text)
        string(REGEX REPLACE " +$" "" text "${text}")
        string(APPEND screen "  ${text}\n")
      endif()
    endforeach()
    string(REGEX REPLACE "\n$" "" screen "${screen}")
  endif()

  set(page_glyphs ".\\\" The screen has no character beyond ASCII.")
  if(glyphs)
    set(tests "")
    set(ascii "")
    set(own "")
    foreach(code IN LISTS glyphs)
      string(APPEND tests ".if !c\\[u${code}] .nr menu-ascii 1\n")
      set(fallback "${fallback_${code}}")
      if(fallback STREQUAL " ")
        set(fallback "\\0")
      elseif(fallback STREQUAL "-")
        set(fallback "\\-")
      endif()
      string(APPEND ascii ".  ds menu-u${code} ${fallback}\n")
      string(APPEND own ".  ds menu-u${code} \\[u${code}]\n")
    endforeach()
    set(page_glyphs "${tests}.ie \\n[menu-ascii] \\{\\\n${ascii}.\\}\n.el \\{\\\n${own}.\\}")
  endif()

  math(EXPR lead "${first} - 1")
  menu_page_count(lead_lines ${lead} "blank line")
  menu_page_count(front_columns ${least} "blank column")
  math(EXPR rows "${lines} - ${first} + 1")
  if(last_point EQUAL 10)
    math(EXPR rows "${rows} + 1")
  endif()
  set(MENU_PAGE_GLYPHS "${page_glyphs}" PARENT_SCOPE)
  set(MENU_PAGE_SCREEN "${screen}" PARENT_SCOPE)
  set(MENU_PAGE_LEAD "It writes ${lead_lines} before the lines below,
and ${front_columns} in front of each of them." PARENT_SCOPE)
  set(MENU_PAGE_WIDEST ${widest} PARENT_SCOPE)
  set(MENU_PAGE_ROWS ${rows} PARENT_SCOPE)
endfunction()
