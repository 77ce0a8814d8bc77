# menu.exe for the Windows console, with Debian's mingw-w64 for MENU_WINDOWS_CPU: x86_64,
# for 64-bit Windows, or i686, for 32-bit Windows (and 64-bit Windows too).
set(MENU_WINDOWS_CPU x86_64 CACHE STRING "x86_64 or i686")
# The compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENU_WINDOWS_CPU)
if(NOT MENU_WINDOWS_CPU MATCHES "^(x86_64|i686)$")
  message(FATAL_ERROR "MENU_WINDOWS_CPU is x86_64 or i686, not '${MENU_WINDOWS_CPU}'")
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MENU_WINDOWS_CPU})
set(MENU_TARGET windows)

find_program(CMAKE_CXX_COMPILER NAMES ${MENU_WINDOWS_CPU}-w64-mingw32-g++ REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${MENU_WINDOWS_CPU}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
