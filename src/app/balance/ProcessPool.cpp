/*
 * Keeps up to width_ child processes going and collects their output from a single thread. RunAll
 * fills the free slots with Start, sleeps in poll until a pipe has something to say, and takes end
 * of file as the sign to Reap the child. Results arrive in the order the children finish, so the
 * index is what ties them to their commands.
 */
#include "app/balance/ProcessPool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace app {
namespace {

struct Child {
  std::size_t index = 0;
  pid_t pid = -1;
  int out = -1;  // read end of its stdout
  std::string output;
};

// Starts |argv| with stdout into a pipe and stderr into /dev/null; pid -1 when it cannot start.
Child Start(std::size_t index, const std::vector<std::string>& argv) {
  Child child;
  child.index = index;
  int fds[2];
  // Close-on-exec keeps later children from inheriting this pipe; a write end held by another
  // child would delay end of file. The copy made by dup2 lacks the flag, so the child's own stdout
  // survives.
  if (pipe2(fds, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  // The array borrows the strings' memory and must end in a null pointer. posix_spawn does not
  // search PATH, so the first entry has to be a path to the program.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds this write end, reading could never reach end of file.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return child;
  }
  child.pid = pid;
  child.out = fds[0];
  return child;
}

int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void ProcessPool::RunAll(const std::vector<std::vector<std::string>>& commands, const OnFinished& onFinished) {
  std::vector<Child> running;
  std::size_t next = 0;
  while (next < commands.size() || !running.empty()) {
    while (next < commands.size() && static_cast<int>(running.size()) < width_) {
      Child child = Start(next, commands[next]);
      ++next;
      if (child.pid < 0) {
        // A command that cannot start is reported at once and takes up no slot.
        onFinished({child.index, -1, ""});
        continue;
      }
      running.push_back(std::move(child));
    }
    // Polling an empty list without a timeout would block forever.
    if (running.empty()) continue;
    std::vector<pollfd> fds;
    for (const auto& c : running) fds.push_back({c.out, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    // Goes backwards so that erasing an entry leaves fds[i] and running[i] matched for those still
    // to visit.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      // One read per child and round: 10000 bytes of output need at least three rounds before the
      // read that finds the end.
      const ssize_t n = read(running[i].out, buffer, sizeof buffer);
      if (n > 0) {
        running[i].output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(running[i].out);
      const Child done = std::move(running[i]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      onFinished({done.index, Reap(done.pid), done.output});
    }
  }
}

}  // namespace app
