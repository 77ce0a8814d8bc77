# linux-archs.txt's reader for the toolchain file linux-musl.cmake. Included, it defines
#   linux_arch(ARCH COLUMN VARIABLE)  VARIABLE is that cell of the row of ARCH, or, for
#                                     ARCH "*", that column of every row, as a list
# through arch_table.cmake, the one reader of the architecture tables, which the scripts
# run as cmake -P cmake/arch_table.cmake linux ARCH COLUMN.
include(${CMAKE_CURRENT_LIST_DIR}/arch_table.cmake)

function(linux_arch arch column variable)
  arch_table(linux ${arch} ${column} cells)
  set(${variable} ${cells} PARENT_SCOPE)
endfunction()
