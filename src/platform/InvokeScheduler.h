#pragma once
#include <string>
#include <vector>

namespace platform {

class Component;

// Delayed and repeating calls of a component's named operation, in scaled time.
class InvokeScheduler {
 public:
  void Invoke(Component* owner, const std::string& name, float delay);
  void InvokeRepeating(Component* owner, const std::string& name, float delay, float rate);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  bool IsInvoking(const Component* owner) const;
  void Tick();

 private:
  struct Entry {
    Component* owner;
    std::string name;
    double due;
    float rate;  // < 0: once
    bool cancelled;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
