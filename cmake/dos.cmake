# MENU.COM for DOS: the machine's own g++ in its 16-bit real-mode output (a 386 or later),
# with no C library, linked by src/dos/com.ld into a flat .COM image.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(MENU_TARGET dos)

find_program(CMAKE_CXX_COMPILER NAMES g++ REQUIRED)
# Small code: arguments in registers, no stack realignment, one optimisation over the
# whole program at link time.
set(menu_dos_flags "-m16 -march=i386 -ffreestanding -fno-pic -fno-exceptions -fno-rtti \
-fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector \
-mregparm=3 -mpreferred-stack-boundary=2 -flto")
set(CMAKE_CXX_FLAGS_INIT "${menu_dos_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${menu_dos_flags} -nostdlib -static -Wl,--build-id=none")
# The compiler check cannot link a program without the linker script.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
