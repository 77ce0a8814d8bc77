# A .COM for DOS: the machine's own g++, in its 16-bit real-mode output, with no C library,
# linked by src/dos/com.ld into a flat image. g++'s code needs a 386, so the compiler only
# computes data here: src/dos/i8086_only.hpp makes any code it generates a build error.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(MENU_TARGET dos)

find_program(CMAKE_CXX_COMPILER NAMES g++ REQUIRED)
# Every function in its own section, as every variable already is (-fdata-sections, from
# menu_build), so that the link keeps only what the code names; large arrays at their
# natural alignment, not padded to 32 bytes.
set(menu_dos_flags "-m16 -march=i386 -ffreestanding -fno-pic -fno-exceptions -fno-rtti \
-fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector \
-malign-data=abi -ffunction-sections")
set(CMAKE_CXX_FLAGS_INIT "${menu_dos_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${menu_dos_flags} -nostdlib -static -Wl,--build-id=none")
# The compiler check cannot link a program without the linker script.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
