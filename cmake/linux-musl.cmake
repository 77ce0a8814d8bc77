# menu for Linux, linked statically with musl, for one architecture: MENU_LINUX_ARCH
# names a row of linux-archs.txt beside this file. Debian's g++ for that architecture compiles and
# links against Debian's musl for it, through the specs file that musl-dev ships; the
# tests run the program under qemu-user on the oldest CPU model the build is for.
set(MENU_LINUX_ARCH x86_64 CACHE STRING "a Linux architecture of cmake/linux-archs.txt")
# The compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENU_LINUX_ARCH)

include(${CMAKE_CURRENT_LIST_DIR}/arch_table.cmake)
arch_table(linux ${MENU_LINUX_ARCH} g++ compiler)
arch_table(linux ${MENU_LINUX_ARCH} musl musl_folder)
arch_table(linux ${MENU_LINUX_ARCH} qemu qemu)
arch_table(linux ${MENU_LINUX_ARCH} cpus cpus)
arch_table(linux ${MENU_LINUX_ARCH} pages pages)
if(NOT qemu STREQUAL "-")
  string(REPLACE "," ";" cpus "${cpus}")
  list(GET cpus 0 oldest_cpu)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -cpu ${oldest_cpu})
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MENU_LINUX_ARCH})
set(MENU_TARGET posix)

find_program(CMAKE_CXX_COMPILER NAMES ${compiler} REQUIRED)
set(musl_specs /usr/lib/${musl_folder}/musl-gcc.specs)
if(NOT EXISTS ${musl_specs})
  message(FATAL_ERROR "${musl_specs} is missing: script/bootstrap installs musl for ${MENU_LINUX_ARCH}")
endif()
# The compile flags reach the link too. The program is laid out for the largest page
# size of its kernels (aarch64's run with pages of 4, 16 or 64 KiB): each LOAD segment
# then starts at a file offset that matches its address under each page size, and no
# page holds two segments. Without a RELRO segment: GNU ld pads the file to a whole
# largest page to end one on a page boundary (66 KB on aarch64), and it would protect
# nothing here, since a static musl program makes no mprotect call at start-up.
string(REPLACE "," ";" pages "${pages}")
list(GET pages -1 largest_page_kib)
math(EXPR largest_page "${largest_page_kib} * 1024")
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_specs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,-z,max-page-size=${largest_page} -Wl,-z,norelro")
