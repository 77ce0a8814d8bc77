# menu.exe for the Windows console, with Debian's mingw-w64 for MENU_WINDOWS_ARCH, a row of
# windows-archs.txt beside this file: x86_64, for 64-bit Windows, or x86, for 32-bit
# Windows (and 64-bit Windows too).
set(MENU_WINDOWS_ARCH x86_64 CACHE STRING "a Windows architecture of cmake/windows-archs.txt")
# The compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENU_WINDOWS_ARCH)
include(${CMAKE_CURRENT_LIST_DIR}/arch_table.cmake)
arch_table(windows ${MENU_WINDOWS_ARCH} mingw mingw)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MENU_WINDOWS_ARCH})
set(MENU_TARGET windows)

find_program(CMAKE_CXX_COMPILER NAMES ${mingw}-g++ REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
