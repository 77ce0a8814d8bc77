# menu.exe for the Windows console, with Debian's mingw-w64 for MENU_WINDOWS_CPU: x86_64,
# for 64-bit Windows, or x86, for 32-bit Windows (and 64-bit Windows too).
set(MENU_WINDOWS_CPU x86_64 CACHE STRING "x86_64 or x86")
# The compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENU_WINDOWS_CPU)
if(MENU_WINDOWS_CPU STREQUAL "x86_64")
  set(mingw x86_64-w64-mingw32)
elseif(MENU_WINDOWS_CPU STREQUAL "x86")
  set(mingw i686-w64-mingw32)
else()
  message(FATAL_ERROR "MENU_WINDOWS_CPU is x86_64 or x86, not '${MENU_WINDOWS_CPU}'")
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MENU_WINDOWS_CPU})
set(MENU_TARGET windows)

find_program(CMAKE_CXX_COMPILER NAMES ${mingw}-g++ REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
