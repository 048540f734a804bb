#include "platform/SharedText.h"

#include <unordered_set>

namespace platform {
namespace {

// Every text in use, once; a node-based set never moves its texts, so holders keep pointers.
const std::string* Pooled(std::string_view text) {
  static std::unordered_set<std::string> pool;
  return &*pool.emplace(text).first;
}

}  // namespace

SharedText::SharedText() : text_(Pooled({})) {}
SharedText::SharedText(std::string_view text) : text_(Pooled(text)) {}

}  // namespace platform
