#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class StateMachineBehaviour;

// Behaviour name → factory, for the behaviours a controller file lists on its states.
class StateMachineBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  template <typename T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
  }
  static void Register(const std::string& name, Factory factory);
  // Null when no behaviour of that name is registered.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
  static bool Has(const std::string& name);

 private:
  static std::map<std::string, Factory>& Table();
};

}  // namespace platform
