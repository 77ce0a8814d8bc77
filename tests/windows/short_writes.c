/* A Linux library for wine, loaded with LD_PRELOAD: wine writes a Windows program's file
 * through the C library's write(2), and this library's write comes first. On the file
 * SHORT_WRITES_TO names (the same file, by device and inode), a write takes 100 bytes
 * at most, and the next write after one that took fewer than it was given fails with
 * EIO; wine ends its WriteFile there with success and the bytes written so far. So each
 * WriteFile of more than 100 bytes writes 100 of them and says so, as a pipe that takes
 * part of a write does on Windows. Every other write goes straight to the C library.
 * Built for each kind of wine process (x86_64 and i686), and named in LD_PRELOAD by
 * $PLATFORM, so that each process loads its own. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

enum { most_bytes = 100 };

static int is_the_file(int fd) {
  const char* path = getenv("SHORT_WRITES_TO");
  struct stat file, named;
  return path != NULL && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
         stat(path, &named) == 0 && file.st_dev == named.st_dev && file.st_ino == named.st_ino;
}

ssize_t write(int fd, const void* data, size_t length) {
  typedef ssize_t write_function(int, const void*, size_t);
  static write_function* libc_write;
  static int was_short;
  if (libc_write == NULL) {
    libc_write = (write_function*)dlsym(RTLD_NEXT, "write");
  }
  if (is_the_file(fd)) {
    if (was_short) {
      was_short = 0;
      errno = EIO;
      return -1;
    }
    if (length > most_bytes) {
      length = most_bytes;
      was_short = 1;
    }
  }
  return libc_write(fd, data, length);
}
