# The one reader of linux-archs.txt beside this file, which finds each column by the
# name its header line gives it. Included, it defines
#   linux_arch(ARCH COLUMN VARIABLE)  VARIABLE is that cell of the row of ARCH, or, for
#                                     ARCH "*", that column of every row, as a list; it
#                                     stops on an ARCH or a COLUMN the table lacks
# and run as a script, for the shell, it prints the same, one cell a line:
#   cmake -P cmake/linux_arch.cmake ARCH COLUMN
set(linux_archs_table ${CMAKE_CURRENT_LIST_DIR}/linux-archs.txt)

function(linux_arch arch column variable)
  file(STRINGS ${linux_archs_table} lines)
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
        message(FATAL_ERROR "linux-archs.txt has no column '${column}'")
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
    message(FATAL_ERROR "linux-archs.txt has the architectures ${archs}, not '${arch}'")
  endif()
  set(${variable} ${cells} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # cmake -P FILE ARCH COLUMN: they are CMAKE_ARGV3 and CMAKE_ARGV4.
  if(NOT DEFINED CMAKE_ARGV4)
    message(FATAL_ERROR "usage: cmake -P linux_arch.cmake ARCH COLUMN")
  endif()
  linux_arch(${CMAKE_ARGV3} ${CMAKE_ARGV4} cells)
  string(REPLACE ";" "\n" cells "${cells}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${cells}")
endif()
