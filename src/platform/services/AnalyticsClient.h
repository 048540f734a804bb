#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The product-analytics client the game reports through. The shipped client queues events as
// JSON lines in a file of the data directory, for a delivery agent to send later.
class AnalyticsClient {
 public:
  using Properties = std::map<std::string, int>;
  struct Event {
    std::string name;
    Properties properties;
    bool hasProperties;
  };

  virtual ~AnalyticsClient() = default;
  virtual void SetDiagnosticLogging(bool on) { diagnostics_ = on; }
  virtual void Initialize(const std::string& apiKey) = 0;
  virtual bool initialized() const = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const Properties& properties) = 0;
  virtual void Flush() {}

  // The shared client: the queue-file client over the data directory unless one was set.
  static AnalyticsClient& Shared();
  static void SetShared(std::unique_ptr<AnalyticsClient> client);
  static void ResetShared();

 protected:
  bool diagnostics_ = false;
};

// Appends events to a queue file; each event is one line, written at once so a crash loses
// nothing already logged. Nothing in the game reads the queue back, so it is capped: a line
// that would take the file past maxBytes first moves it to "<file>.1" (replacing the older
// one). A line is written whole or not at all, and a path that is not a regular file (a FIFO,
// a directory, a link) is refused, never waited on nor written through.
class QueueFileAnalyticsClient : public AnalyticsClient {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;
  static constexpr const char* kMaxBytesVariable = "RUMBLEROW_ANALYTICS_MAX_BYTES";

  explicit QueueFileAnalyticsClient(std::filesystem::path queueFile, std::uintmax_t maxBytes = kDefaultMaxBytes);
  // The cap from $RUMBLEROW_ANALYTICS_MAX_BYTES, or the default when it is unset or not a count.
  static std::uintmax_t MaxBytesFromEnvironment();
  void Initialize(const std::string& apiKey) override;
  bool initialized() const override { return initialized_; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Properties& properties) override;
  const std::filesystem::path& queueFile() const { return queueFile_; }
  int initializations() const { return initializations_; }

 private:
  void Append(const std::string& name, const Properties* properties);
  bool WriteLine(const std::string& line);
  bool AppendWhole(int fd, const std::string& line, std::uintmax_t size);
  void MoveAside(std::uintmax_t size);
  void WarnOnce(const std::string& message);
  std::filesystem::path queueFile_;
  std::uintmax_t maxBytes_;
  bool warned_ = false;
  bool initialized_ = false;
  bool keyLooksValid_ = false;
  int initializations_ = 0;
};

// Remembers every event; for tests.
class RecordingAnalyticsClient : public AnalyticsClient {
 public:
  void Initialize(const std::string& apiKey) override {
    initialized_ = true;
    ++initializations;
    lastKey = apiKey;
  }
  bool initialized() const override { return initialized_; }
  void LogEvent(const std::string& name) override { events.push_back({name, {}, false}); }
  void LogEvent(const std::string& name, const Properties& properties) override {
    events.push_back({name, properties, true});
  }

  std::vector<Event> events;
  int initializations = 0;
  std::string lastKey;

 private:
  bool initialized_ = false;
};

}  // namespace platform
