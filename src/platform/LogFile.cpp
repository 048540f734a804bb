/*
 * Copies log lines, stamped with time and level, to a file of limited size, and adds a crash
 * report when a fatal signal arrives. Open shifts the earlier runs' files, creates the new one and
 * registers Append as the log's tee; Close removes the tee before it closes the descriptor. The
 * descriptor is a global shared with the crash handler, which is installed separately and writes
 * only while a file is open.
 */
#include "platform/LogFile.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define RUMBLE_HAS_BACKTRACE 1
#endif
#if __has_include(<link.h>) && defined(__ELF__)
#include <elf.h>
#include <link.h>
#define RUMBLE_HAS_BUILD_ID 1
#endif
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/Log.h"
#include "platform/storage/GuardedFile.h"

namespace platform {
namespace {

constexpr const char* kApplicationFolder = "rumblerow";
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Plain globals: the crash handler may only touch what needs no allocation or locking.
int fileDescriptor = -1;
// Counts the lines Append writes; the note about a full file and the crash text are not added.
std::uintmax_t bytesWritten = 0;
bool capped = false;
// "build id <hex>\n" of the program, worked out before any crash: the installed program carries no
// debug info, and this names the file that has it (lib/debug/.build-id/xx/rest.debug). Unused
// where the C library walks no call stack (the browser).
[[maybe_unused]] char buildIdLine[128] = {};

std::filesystem::path& OpenPath() {
  static std::filesystem::path path;
  return path;
}

// An unset variable comes back as null, which a std::string must not be built from, so it becomes
// an empty string.
std::string Variable(const LogFile::EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  return value ? std::string(value) : std::string();
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Run 0 is the current file; higher numbers are older runs.
std::filesystem::path RunFile(const std::filesystem::path& directory, int run) {
  if (run == 0) return directory / LogFile::kFileName;
  return directory / ("rumblerow." + std::to_string(run) + ".log");
}

// write may accept only part of the text, so the rest is offered again. A result of zero or less
// gives up, which keeps the loop from spinning.
void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "a fatal signal";
  }
}

#ifdef RUMBLE_HAS_BUILD_ID
// The GNU build id note of the program itself (the first object dl_iterate_phdr reports).
int ReadBuildId(dl_phdr_info* info, std::size_t, void*) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    // Segment addresses are relative to where the object was loaded, so the load address is added.
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
    const unsigned char* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const unsigned char* name = at + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to four bytes: a size of 5 takes (5 + 3) & ~3 = 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      // The name size of 4 includes the terminating null of "GNU". The descriptor must also end
      // inside the segment before it is read.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
          desc + note->n_descsz <= end) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::size_t n = std::strlen(std::strcpy(buildIdLine, "build id "));
        // Keeps room for two digits, the newline and the terminator. A 20-byte id needs 9 + 40 + 1
        // characters and the terminator, well within the 128.
        for (unsigned k = 0; k < note->n_descsz && n + 3 < sizeof buildIdLine; ++k) {
          // High half first: the byte 0xa7 becomes "a7".
          buildIdLine[n++] = kHex[desc[k] >> 4];
          buildIdLine[n++] = kHex[desc[k] & 15];
        }
        buildIdLine[n++] = '\n';
        buildIdLine[n] = '\0';
        // A non-zero result stops dl_iterate_phdr.
        return 1;
      }
      at = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the program itself
}
#endif

// Only async-signal-safe calls from here on.
void OnCrash(int signal) {
  if (fileDescriptor >= 0) {
    const char* name = SignalName(signal);
    WriteAll(fileDescriptor, "crash: ", 7);
    WriteAll(fileDescriptor, name, std::strlen(name));
#ifdef RUMBLE_HAS_BACKTRACE
    WriteAll(fileDescriptor, "; the call stack:\n", 18);
    WriteAll(fileDescriptor, buildIdLine, std::strlen(buildIdLine));
    void* frames[64];
    const int depth = backtrace(frames, 64);
    // Writes straight to the descriptor, whereas backtrace_symbols would allocate memory for its
    // result.
    backtrace_symbols_fd(frames, depth, fileDescriptor);
#else
    WriteAll(fileDescriptor, "\n", 1);  // no call stack where the C library cannot walk one
#endif
    ::fsync(fileDescriptor);
  }
  // The default action is restored first, so the signal raised again ends the process with its
  // original cause instead of coming back to this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

std::filesystem::path LogFile::DefaultDirectory() {
  return DefaultDirectory([](const char* name) -> const char* { return std::getenv(name); });
}

std::filesystem::path LogFile::DefaultDirectory(const EnvironmentLookup& getenv) {
  // The base directory rules ignore an empty or relative $XDG_STATE_HOME.
  if (std::filesystem::path xdg = Variable(getenv, "XDG_STATE_HOME"); xdg.is_absolute()) {
    return xdg / kApplicationFolder;
  }
  if (auto home = Variable(getenv, "HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "state" / kApplicationFolder;
  }
  return {};
}

void LogFile::Rotate(const std::filesystem::path& directory) {
  std::error_code ec;
  // The oldest file goes first and the others move from high to low, so each new name is free:
  // with five runs kept, .4 is removed, .3 becomes .4, and at last the unnumbered file becomes .1.
  // Errors are ignored, so a failed move does not stop the log from opening.
  std::filesystem::remove(RunFile(directory, kRunsKept - 1), ec);
  for (int run = kRunsKept - 2; run >= 0; --run) {
    const auto from = RunFile(directory, run);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, RunFile(directory, run + 1), ec);
  }
}

bool LogFile::Open(const std::filesystem::path& directory, std::string& error) {
  // Without this a second Open would lose the earlier descriptor, and Rotate would rename a file
  // still being written.
  Close();
  if (directory.empty()) {
    error = "no folder for the log file (neither $XDG_STATE_HOME nor $HOME is set)";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot make the folder " + directory.string() + ": " + ec.message();
    return false;
  }
  Rotate(directory);
  const auto path = RunFile(directory, 0);
  // Never truncates through a link planted under the log's name.
  const int fd = GuardedFile::OpenForWriting(path, O_TRUNC, error);
  if (fd < 0) {
    error = "cannot write " + path.string() + ": " + error;
    return false;
  }
  // The state is set before the tee is registered, because Append drops lines while there is no
  // descriptor.
  fileDescriptor = fd;
  bytesWritten = 0;
  capped = false;
  OpenPath() = path;
  Log::SetTee([](Log::Level level, const std::string& message) {
    Append(Timestamp() + " " + Log::LevelName(level) + ": " + message + "\n");
  });
  return true;
}

void LogFile::Close() {
  if (fileDescriptor < 0) return;
  // The tee goes first, so no line is sent to Append once the descriptor is closed.
  Log::SetTee(nullptr);
  ::close(fileDescriptor);
  fileDescriptor = -1;
  OpenPath().clear();
}

const std::filesystem::path& LogFile::Path() { return OpenPath(); }

void LogFile::Append(const std::string& line) {
  if (fileDescriptor < 0 || capped) return;
  // The line that would cross the limit is dropped and replaced by one note. From then on `capped`
  // also holds back shorter lines that would still fit, until the next Open.
  if (bytesWritten + line.size() > kMaxBytes) {
    capped = true;
    const std::string note = Timestamp() + " warning: the log file is full; later lines go to stderr only\n";
    WriteAll(fileDescriptor, note.data(), note.size());
    return;
  }
  WriteAll(fileDescriptor, line.data(), line.size());
  bytesWritten += line.size();
}

void LogFile::InstallCrashHandler() {
#ifdef RUMBLE_HAS_BACKTRACE
  // backtrace() loads its unwinder on first use; do that now, not inside a crash.
  void* frame[1];
  backtrace(frame, 1);
#endif
#ifdef RUMBLE_HAS_BUILD_ID
  // Skipped when an earlier call already found the id.
  if (!buildIdLine[0]) dl_iterate_phdr(ReadBuildId, nullptr);
#endif
  // Handlers go in last, once the unwinder is loaded and the build id is ready for them.
  for (int signal : kCrashSignals) std::signal(signal, OnCrash);
}

}  // namespace platform
