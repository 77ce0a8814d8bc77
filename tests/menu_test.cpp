// The installed program, end to end: what reaches standard output and standard error,
// and the exit status, for every way it can be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string installed_menu = MENU_INSTALLED;
const std::string fixtures = MENU_FIXTURES;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string installed_screen = read_file(fixtures + "/" + MENU_INSTALLED_FIXTURE);

enum class Stdin { inherit_dev_null, closed, silent_pipe, file };
enum class Stdout { pipe, dev_full, closed, broken_pipe, file };

struct Start {
  std::vector<std::string> args;
  std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
  Stdin in = Stdin::inherit_dev_null;
  Stdout out = Stdout::pipe;
  std::string program = installed_menu;
  std::string stdin_file;
};

struct Result {
  std::string out;
  std::string err;
  int status = -1;  // as waitpid gives it
};

std::string drain(int fd) {
  std::string text;
  char block[4096];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n <= 0) {
      break;
    }
    text.append(block, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

Result run(const Start& start) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int out_pipe[2];
  int err_pipe[2];
  int in_pipe[2] = {-1, -1};
  EXPECT_EQ(pipe(out_pipe), 0);
  EXPECT_EQ(pipe(err_pipe), 0);
  char out_file[] = "/tmp/menu-test-out-XXXXXX";
  int out_file_fd = -1;

  switch (start.in) {
    case Stdin::inherit_dev_null:
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
      break;
    case Stdin::closed:
      posix_spawn_file_actions_addclose(&actions, 0);
      break;
    case Stdin::silent_pipe:  // open, never written, never closed until the end
      EXPECT_EQ(pipe(in_pipe), 0);
      posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
      break;
    case Stdin::file:
      posix_spawn_file_actions_addopen(&actions, 0, start.stdin_file.c_str(), O_RDONLY, 0);
      break;
  }
  switch (start.out) {
    case Stdout::pipe:
      posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
      break;
    case Stdout::dev_full:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Stdout::closed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case Stdout::broken_pipe:  // the read end is closed before the program starts
      posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
      close(out_pipe[0]);
      out_pipe[0] = -1;
      break;
    case Stdout::file:
      out_file_fd = mkstemp(out_file);
      EXPECT_GE(out_file_fd, 0);
      posix_spawn_file_actions_adddup2(&actions, out_file_fd, 1);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);

  std::vector<char*> argv{const_cast<char*>(start.program.c_str())};
  for (const std::string& arg : start.args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& var : start.env) {
    envp.push_back(const_cast<char*>(var.c_str()));
  }
  envp.push_back(nullptr);

  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, start.program.c_str(), &actions, nullptr, argv.data(), envp.data()),
            0);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);

  Result result;
  if (out_pipe[0] >= 0) {
    result.out = drain(out_pipe[0]);
  }
  result.err = drain(err_pipe[0]);
  waitpid(pid, &result.status, 0);
  if (in_pipe[0] >= 0) {
    close(in_pipe[0]);
    close(in_pipe[1]);
  }
  if (out_file_fd >= 0) {
    close(out_file_fd);
    result.out = read_file(out_file);
    unlink(out_file);
  }
  return result;
}

bool exited_with(const Result& result, int code) {
  return WIFEXITED(result.status) && WEXITSTATUS(result.status) == code;
}

// The run wrote exactly the screen, put nothing on standard error and exited with 0.
void expect_only_the_screen(const Result& result, const std::string& screen,
                            const std::string& context) {
  EXPECT_EQ(result.out, screen) << context;
  EXPECT_EQ(result.err, "") << context;
  EXPECT_TRUE(exited_with(result, 0)) << context;
}

TEST(Menu, EachBuildFormWritesExactlyItsScreen) {
  struct Case {
    std::string program;
    std::string fixture;
    Stdout out;
  };
  const Case cases[] = {
      {installed_menu, MENU_INSTALLED_FIXTURE, Stdout::pipe},
      {installed_menu, MENU_INSTALLED_FIXTURE, Stdout::file},
      {MENU_OTHER_FORM, MENU_OTHER_FORM_FIXTURE, Stdout::pipe},
      {MENU_OTHER_FORM, MENU_OTHER_FORM_FIXTURE, Stdout::file},
  };
  for (const Case& c : cases) {
    Start start;
    start.program = c.program;
    start.out = c.out;
    expect_only_the_screen(run(start), read_file(fixtures + "/" + c.fixture), c.program);
  }
}

TEST(Menu, ArgumentsChangeNothing) {
  std::vector<std::string> thousands;
  thousands.reserve(5000);
  for (int i = 0; i < 5000; ++i) {
    thousands.push_back(std::to_string(i % 7));
  }
  const std::vector<std::vector<std::string>> argument_lists = {
      {},
      {"3"},
      {"Run", "Spreadsheet"},
      {""},
      {"\xff\xfe\xc3("},
      {"--help"},
      {"--version"},
      {"-"},
      {"%s%n%d"},
      thousands,
  };
  for (const auto& args : argument_lists) {
    Start start;
    start.args = args;
    expect_only_the_screen(run(start), installed_screen,
                           std::to_string(args.size()) + " arguments");
  }
}

TEST(Menu, EnvironmentChangesNothing) {
  const std::vector<std::vector<std::string>> environments = {
      {},
      {"LANG=tr_TR.UTF-8", "LC_ALL=ja_JP.eucJP", "LANGUAGE=de"},
      {"TERM=dumb", "COLUMNS=20", "LINES=3"},
      {"POSIXLY_CORRECT=1", "MENU=1", "=", "noequals", std::string(100000, 'x') + "=y"},
  };
  for (const auto& env : environments) {
    Start start;
    start.env = env;
    expect_only_the_screen(run(start), installed_screen, std::to_string(env.size()) + " variables");
  }
}

TEST(Menu, StandardInputIsNeverRead) {
  for (const Stdin in : {Stdin::closed, Stdin::silent_pipe}) {
    Start start;
    start.in = in;
    expect_only_the_screen(run(start), installed_screen, "standard input closed or silent");
  }

  // What the program leaves unread is there for the next one.
  char path[] = "/tmp/menu-test-in-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "left for cat\n", 13), 13);
  close(fd);
  Start start;
  start.program = "/bin/sh";
  start.args = {"-c", "{ \"$0\"; cat; }", installed_menu};
  start.in = Stdin::file;
  start.stdin_file = path;
  const Result result = run(start);
  unlink(path);
  EXPECT_EQ(result.out, installed_screen + "left for cat\n");
  EXPECT_TRUE(exited_with(result, 0));
}

TEST(Menu, AWriteFailureGivesOneLineOnStandardErrorAndStatus1) {
  struct Case {
    Stdout out;
    const char* message;
  };
  const Case cases[] = {
      {Stdout::dev_full, "menu: write error: No space left on device\n"},
      {Stdout::closed, "menu: write error: Bad file descriptor\n"},
      {Stdout::broken_pipe, "menu: write error: Broken pipe\n"},
  };
  // Ignored signals stay ignored in the program: SIGPIPE becomes EPIPE.
  const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    Start start;
    start.out = c.out;
    const Result result = run(start);
    EXPECT_EQ(result.err, c.message);
    EXPECT_TRUE(exited_with(result, 1)) << c.message;
  }
  static_cast<void>(std::signal(SIGPIPE, old_handler));
}

TEST(Menu, ABrokenPipeEndsItBySigpipeWhenThatIsNotIgnored) {
  const auto old_handler = std::signal(SIGPIPE, SIG_DFL);
  Start start;
  start.out = Stdout::broken_pipe;
  const Result result = run(start);
  static_cast<void>(std::signal(SIGPIPE, old_handler));
  EXPECT_TRUE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGPIPE);
  EXPECT_EQ(result.err, "");
}

}  // namespace
