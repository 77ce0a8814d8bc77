# The one reader of the architecture tables beside this file, linux-archs.txt and
# windows-archs.txt, which finds each column by the name its header line ("# arch ...")
# gives it. Included, it defines
#   arch_table(KIND ARCH COLUMN VARIABLE)  VARIABLE is that cell of the row of ARCH in
#                                          KIND-archs.txt, or, for ARCH "*", that column
#                                          of every row, as a list; it stops on an ARCH
#                                          or a COLUMN the table lacks
# and run as a script, for the shell, it prints the same, one cell a line:
#   cmake -P cmake/arch_table.cmake KIND ARCH COLUMN
set(arch_tables ${CMAKE_CURRENT_LIST_DIR})

function(arch_table kind arch column variable)
  set(table ${kind}-archs.txt)
  file(STRINGS ${arch_tables}/${table} lines)
  set(names)
  set(cells)
  set(archs)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    if(line MATCHES "^# arch ")
      list(REMOVE_AT fields 0)
      set(names ${fields})
    elseif(NOT line MATCHES "^#" AND NOT line STREQUAL "")
      list(FIND names ${column} index)
      if(index LESS 0)
        message(FATAL_ERROR "${table} has no column '${column}'")
      endif()
      list(GET fields 0 row_arch)
      list(APPEND archs ${row_arch})
      if(arch STREQUAL "*" OR arch STREQUAL row_arch)
        list(GET fields ${index} cell)
        list(APPEND cells ${cell})
      endif()
    endif()
  endforeach()
  list(LENGTH cells count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${table} has the architectures ${archs}, not '${arch}'")
  endif()
  set(${variable} ${cells} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # cmake -P FILE KIND ARCH COLUMN: they are CMAKE_ARGV3 to CMAKE_ARGV5.
  if(NOT DEFINED CMAKE_ARGV5)
    message(FATAL_ERROR "usage: cmake -P arch_table.cmake KIND ARCH COLUMN")
  endif()
  arch_table(${CMAKE_ARGV3} ${CMAKE_ARGV4} ${CMAKE_ARGV5} cells)
  string(REPLACE ";" "\n" cells "${cells}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${cells}")
endif()
