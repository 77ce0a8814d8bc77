# menu for Linux, linked statically with musl, for one architecture: MENU_ARCH is x86_64,
# i686, aarch64 or armv7. Debian's g++ for that architecture compiles and links against
# Debian's musl for it, through the specs file that musl-dev ships; the tests run the
# program under qemu-user on the oldest CPU model the build is for.
set(MENU_ARCH x86_64 CACHE STRING "x86_64, i686, aarch64 or armv7")
# The compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENU_ARCH)

if(MENU_ARCH STREQUAL "x86_64")
  set(compiler g++)
  set(musl_triplet x86_64-linux-musl)
elseif(MENU_ARCH STREQUAL "i686")
  # Debian's i386 code runs on a Pentium Pro and later; qemu's Pentium II has no SSE.
  set(compiler i686-linux-gnu-g++)
  set(musl_triplet i386-linux-musl)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -cpu pentium2)
elseif(MENU_ARCH STREQUAL "aarch64")
  set(compiler aarch64-linux-gnu-g++)
  set(musl_triplet aarch64-linux-musl)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -cpu cortex-a53)
  # Pages of 4 KiB, as on a Raspberry Pi, rather than padding the file to 64 KiB.
  set(arch_link_flags "-Wl,-z,max-page-size=4096")
elseif(MENU_ARCH STREQUAL "armv7")
  # ARMv7-A with hardware floating point, as Debian's armhf: a Raspberry Pi 2 and later.
  set(compiler arm-linux-gnueabihf-g++)
  set(musl_triplet arm-linux-musleabihf)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-a7)
else()
  message(FATAL_ERROR "MENU_ARCH is x86_64, i686, aarch64 or armv7, not '${MENU_ARCH}'")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MENU_ARCH})
set(MENU_TARGET posix)

find_program(CMAKE_CXX_COMPILER NAMES ${compiler} REQUIRED)
set(musl_specs /usr/lib/${musl_triplet}/musl-gcc.specs)
if(NOT EXISTS ${musl_specs})
  message(FATAL_ERROR "${musl_specs} is missing: script/bootstrap installs musl for ${MENU_ARCH}")
endif()
# The compile flags reach the link too.
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_specs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${arch_link_flags}")
