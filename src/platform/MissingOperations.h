#pragma once
#include <set>
#include <string>

namespace platform {

// A call by name (Invoke, SendMessage, a clip's event) that nothing answers is a broken contract
// between content and code. It is an error, told once per name: a repeating call must not flood
// the log, and a name that is fine stays silent.
class MissingOperations {
 public:
  // call: how it was called ("Invoke", "SendMessage"...); where: the object it was sent to.
  static void Report(const std::string& call, const std::string& operation, const std::string& where);
  static void Reset() { reported_.clear(); }
  // The end of every such line, for whoever watches the log for them.
  static constexpr const char* kComplaint = "nothing there has that operation";

 private:
  static inline std::set<std::string> reported_;
};

}  // namespace platform
