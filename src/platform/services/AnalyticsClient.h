#pragma once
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

// Appends events to a queue file; each event is one line, written and flushed at once so a
// crash loses nothing already logged.
class QueueFileAnalyticsClient : public AnalyticsClient {
 public:
  explicit QueueFileAnalyticsClient(std::filesystem::path queueFile);
  void Initialize(const std::string& apiKey) override;
  bool initialized() const override { return initialized_; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Properties& properties) override;
  const std::filesystem::path& queueFile() const { return queueFile_; }
  int initializations() const { return initializations_; }

 private:
  void Append(const std::string& name, const Properties* properties);
  std::filesystem::path queueFile_;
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
