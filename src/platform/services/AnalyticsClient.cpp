#include "platform/services/AnalyticsClient.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/storage/DataDirectory.h"

namespace platform {
namespace {

std::unique_ptr<AnalyticsClient>& SharedSlot() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}

bool IsHexKey(const std::string& key) {
  if (key.size() != 32) return false;
  for (char c : key) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

AnalyticsClient& AnalyticsClient::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    const auto dir = DataDirectory::Resolve();
    slot = std::make_unique<QueueFileAnalyticsClient>(dir.empty() ? std::filesystem::path()
                                                                  : dir / "analytics-queue.jsonl");
  }
  return *slot;
}

void AnalyticsClient::SetShared(std::unique_ptr<AnalyticsClient> client) { SharedSlot() = std::move(client); }
void AnalyticsClient::ResetShared() { SharedSlot().reset(); }

QueueFileAnalyticsClient::QueueFileAnalyticsClient(std::filesystem::path queueFile)
    : queueFile_(std::move(queueFile)) {}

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
  if (properties) line["properties"] = *properties;
  line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  line["initialized"] = initialized_;
  std::error_code ec;
  std::filesystem::create_directories(queueFile_.parent_path(), ec);
  std::ofstream out(queueFile_, std::ios::app);
  if (!out) {
    if (diagnostics_) Log::Warning("Analytics: cannot append to " + queueFile_.string());
    return;
  }
  out << line.dump() << '\n';
  out.flush();
}

}  // namespace platform
