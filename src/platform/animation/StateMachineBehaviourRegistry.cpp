/*
 * Maps behaviour names to factories in one table for the whole process; creating looks the name up
 * and runs its stored factory.
 */
#include "platform/animation/StateMachineBehaviourRegistry.h"

#include "platform/animation/StateMachineBehaviour.h"

namespace platform {

std::map<std::string, StateMachineBehaviourRegistry::Factory>& StateMachineBehaviourRegistry::Table() {
  // Built at the first call, so a registration during static initialisation already finds it.
  static std::map<std::string, Factory> table;
  return table;
}

void StateMachineBehaviourRegistry::Register(const std::string& name, Factory factory) {
  // Registering a name again replaces its factory.
  Table()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool StateMachineBehaviourRegistry::Has(const std::string& name) { return Table().count(name) > 0; }

}  // namespace platform
