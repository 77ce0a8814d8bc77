// Faults of standard output that no file or pipe on this machine gives, for the tests of
// the dynamic host build: loaded with LD_PRELOAD, this library's write(2) and close(2)
// come before the C library's. STDOUT_FAULT names the fault:
//   write-0     a write to standard output of one byte or more writes none and returns 0
//   write-100   a write to standard output writes at most 100 bytes
//   close-eio   closing standard output closes it, then fails with EIO
// Every other call, and every call when STDOUT_FAULT names none of these, goes straight
// to the C library.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool fault_is(const char* name) {
  const char* fault = std::getenv("STDOUT_FAULT");
  return fault != nullptr && std::strcmp(fault, name) == 0;
}

// The definition of NAME that this library's own hides: the C library's.
template <typename Function>
Function* next_definition(const char* name) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives a void*
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): unistd.h's are reserved
extern "C" ssize_t write(int fd, const void* data, size_t length) {
  static auto* const libc_write = next_definition<ssize_t(int, const void*, size_t)>("write");
  if (fd == STDOUT_FILENO && length > 0) {
    if (fault_is("write-0")) {
      return 0;
    }
    if (fault_is("write-100") && length > 100) {
      length = 100;
    }
  }
  return libc_write(fd, data, length);
}

extern "C" int close(int fd) {
  static auto* const libc_close = next_definition<int(int)>("close");
  const int closed = libc_close(fd);
  if (fd == STDOUT_FILENO && closed == 0 && fault_is("close-eio")) {
    errno = EIO;
    return -1;
  }
  return closed;
}
