/*
 * Queues analytics events as JSON lines in a capped file and hands out the shared client that does
 * so. LogEvent goes through Append, which builds the line, to WriteLine, which checks the cap,
 * moves a full file aside and retries, and then to AppendWhole for the write itself. A failed
 * write is not passed on to the caller: the event is dropped, and WarnOnce stays quiet after its
 * first message until a line is written again.
 */
#include "platform/services/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/GuardedFile.h"

namespace platform {
namespace {

std::unique_ptr<AnalyticsClient>& SharedSlot() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}

// Accepts 32 lower-case hex digits; upper case is refused. The answer only feeds the diagnostic
// log: a malformed key does not stop events from being queued.
bool IsHexKey(const std::string& key) {
  if (key.size() != 32) return false;
  for (char c : key) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// Builds the client on first use and again after ResetShared, reading the data directory and the
// cap anew. SetShared and ResetShared destroy the held client, so a reference from here must not
// be kept across them.
AnalyticsClient& AnalyticsClient::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    const auto dir = DataDirectory::Resolve();
    slot = std::make_unique<QueueFileAnalyticsClient>(
        dir.empty() ? std::filesystem::path() : dir / "analytics-queue.jsonl",
        QueueFileAnalyticsClient::MaxBytesFromEnvironment());
  }
  return *slot;
}

void AnalyticsClient::SetShared(std::unique_ptr<AnalyticsClient> client) { SharedSlot() = std::move(client); }
void AnalyticsClient::ResetShared() { SharedSlot().reset(); }

QueueFileAnalyticsClient::QueueFileAnalyticsClient(std::filesystem::path queueFile, std::uintmax_t maxBytes)
    : queueFile_(std::move(queueFile)), maxBytes_(maxBytes) {}

std::uintmax_t QueueFileAnalyticsClient::MaxBytesFromEnvironment() {
  const char* text = std::getenv(kMaxBytesVariable);
  if (!text || !*text) return kDefaultMaxBytes;
  std::uintmax_t value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  // The whole text must be a number: "4096" is taken, while "256k" stops at the k, "-1" does not
  // parse and a value too large for the type sets ec.
  if (ec != std::errc() || ptr != end || value == 0) {
    Log::Warning(std::string("Analytics: ") + kMaxBytesVariable + " takes a number of bytes above 0, not '" + text +
                 "'; the queue is capped at " + std::to_string(kDefaultMaxBytes) + " bytes.");
    return kDefaultMaxBytes;
  }
  return value;
}

void QueueFileAnalyticsClient::Initialize(const std::string& apiKey) {
  ++initializations_;
  initialized_ = true;
  keyLooksValid_ = IsHexKey(apiKey);
  // The key is an identifier of the build: say whether it is well formed, never what it is.
  if (diagnostics_) {
    Log::Info(std::string("Analytics: client initialised, key ") + (keyLooksValid_ ? "well formed" : "malformed") +
              ", queue " + (queueFile_.empty() ? "unavailable" : queueFile_.string()));
  }
}

void QueueFileAnalyticsClient::LogEvent(const std::string& name) { Append(name, nullptr); }

void QueueFileAnalyticsClient::LogEvent(const std::string& name, const Properties& properties) {
  Append(name, &properties);
}

void QueueFileAnalyticsClient::Append(const std::string& name, const Properties* properties) {
  if (queueFile_.empty()) return;
  nlohmann::ordered_json line;
  line["event"] = name;
  // A null pointer leaves the key out, while an empty map still writes an empty object.
  if (properties) line["properties"] = *properties;
  line["time"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  line["initialized"] = initialized_;
  std::error_code ec;
  std::filesystem::create_directories(queueFile_.parent_path(), ec);
  // dump escapes line breaks inside texts, so an event stays on one line. A success re-arms the
  // warning for the next failure.
  if (WriteLine(line.dump() + '\n')) warned_ = false;
}

bool QueueFileAnalyticsClient::WriteLine(const std::string& line) {
  // Would not fit even in an empty file, so it is refused before a rotation is wasted on it.
  if (line.size() > maxBytes_) {
    WarnOnce("an event of " + std::to_string(line.size()) + " bytes does not fit the queue's cap of " +
             std::to_string(maxBytes_) + " bytes; it was dropped");
    return false;
  }
  // Runs at most twice. With a cap of 262144, a 200-byte line for a file of 262000 would make
  // 262200, so the file is moved aside and the second pass opens the path afresh.
  for (bool rotated = false;; rotated = true) {
    std::string error;
    const int fd = GuardedFile::OpenForWriting(queueFile_, O_APPEND, error);
    if (fd < 0) {
      WarnOnce("cannot append to " + queueFile_.string() + " (" + error + "); events are not queued");
      return false;
    }
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size + line.size() > maxBytes_ && !rotated) {
      ::close(fd);
      MoveAside(size);
      continue;
    }
    if (size + line.size() > maxBytes_) {
      ::close(fd);
      return false;  // MoveAside said why
    }
    const bool whole = AppendWhole(fd, line, size);
    ::close(fd);
    return whole;
  }
}

// Makes one write and takes back a partial one: if 30 of 80 bytes reach a file of 1000, it is cut
// back to 1000, the size before the write. The error text is taken before ftruncate can change
// errno.
bool QueueFileAnalyticsClient::AppendWhole(int fd, const std::string& line, std::uintmax_t size) {
  const ssize_t written = ::write(fd, line.data(), line.size());
  if (written == static_cast<ssize_t>(line.size())) return true;
  const std::string why = written < 0 ? std::strerror(errno) : "the disk took only part of the line";
  // Half a line would make the reader choke on the rest of the queue: cut it off again.
  const bool cut = written <= 0 || ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  WarnOnce("could not append to " + queueFile_.string() + " (" + why + "); the event was dropped" +
           (cut ? "" : ", and a partial line is left at its end"));
  return false;
}

void QueueFileAnalyticsClient::MoveAside(std::uintmax_t size) {
  std::filesystem::path older = queueFile_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(queueFile_, older, ec);
  if (!ec) return;
  // Nowhere to move it: start over rather than grow without end.
  std::filesystem::resize_file(queueFile_, 0, ec);
  // Here ec holds the result of the resize, not of the rename: if set, the file is still full and
  // WriteLine's second pass drops the event.
  WarnOnce("could not move the full queue " + queueFile_.string() + " aside; its " + std::to_string(size) +
           " bytes were " + (ec ? "kept and new events are dropped" : "dropped"));
}

void QueueFileAnalyticsClient::WarnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  Log::Warning("Analytics: " + message + ".");
}

}  // namespace platform
