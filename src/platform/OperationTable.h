#pragma once
#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

class Component;

// The operations every object of one class answers by name (clip events, SendMessage, Invoke),
// made once for the class and shared by all its objects: a crowd of a thousand punks holds one
// table of clip hooks, not a thousand. A component hands its class's table out through
// Component::classOperations(); what it exposes itself (Component::Expose) comes first.
class OperationTable {
 public:
  using Call = std::function<void(Component&, const std::any&)>;

  // The table of class T: each entry a name and what it does to a T.
  template <typename T>
  static OperationTable Of(std::initializer_list<std::pair<const char*, void (*)(T&, const std::any&)>> entries) {
    OperationTable table;
    for (const auto& entry : entries) {
      auto* op = entry.second;  // a plain copy: clang 14 (the browser build) cannot capture a binding
      table.calls_.emplace(entry.first,
                           [op](Component& c, const std::any& argument) { op(static_cast<T&>(c), argument); });
    }
    return table;
  }

  // Null when the class has no such operation.
  const Call* Find(const std::string& name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Call> calls_;
};

}  // namespace platform
