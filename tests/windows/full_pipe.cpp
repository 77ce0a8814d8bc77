// full_pipe.exe PROGRAM, a test tool: runs PROGRAM with standard output on a pipe in
// PIPE_NOWAIT mode that nothing reads, and with the tool's own standard input and error.
// The pipe's buffer is 64 bytes, less than the screen; a write that does not fit is done
// at once, with success: wine's writes none of it then, and reports 0 bytes written.
// Ends with PROGRAM's exit status. If PROGRAM still runs after 10 seconds, ends it and
// says so on standard error, with status 124; status 125 if the pipe or PROGRAM could not
// be set up.
#include <windows.h>

namespace {

constexpr DWORD pipe_buffer_bytes = 64;
constexpr DWORD wait_milliseconds = 10000;

void say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(lstrlenA(text)), &written,
            nullptr);
}

int fail(const char* what) {
  say("full_pipe: ");
  say(what);
  say(" failed\r\n");
  return 125;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    say("usage: full_pipe PROGRAM\r\n");
    return 125;
  }
  // A name of this process's own, its id in hexadecimal: the tests that share a prefix,
  // and so a wine server, may run side by side.
  char name[] = R"(\\.\pipe\menu-full-pipe-00000000)";
  DWORD id = GetCurrentProcessId();
  for (char* digit = name + sizeof name - 2; id != 0; --digit, id >>= 4U) {
    *digit = "0123456789abcdef"[id & 0xFU];
  }
  HANDLE reader =
      CreateNamedPipeA(name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                       1, 0, pipe_buffer_bytes, 0, nullptr);
  if (reader == INVALID_HANDLE_VALUE) {
    return fail("CreateNamedPipe");
  }
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE writer = CreateFileA(name, GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr);
  if (writer == INVALID_HANDLE_VALUE) {
    return fail("CreateFile of the pipe");
  }
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (SetNamedPipeHandleState(writer, &mode, nullptr, nullptr) == 0) {
    return fail("SetNamedPipeHandleState");
  }

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writer;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (CreateProcessA(argv[1], nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    return fail("CreateProcess");
  }
  CloseHandle(writer);
  if (WaitForSingleObject(process.hProcess, wait_milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 124);
    say("full_pipe: the program still ran after 10 seconds\r\n");
    return 124;
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(reader);
  return static_cast<int>(status);
}
