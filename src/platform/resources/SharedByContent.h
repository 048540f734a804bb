#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Read-only data made from an authored value once and shared by everything built from an equal
// value while one of them still holds it: a crowd of a thousand punks holds one copy of what is
// the same for every punk, not a thousand. Kinds nobody holds any more drop out.
template <typename T>
class SharedByContent {
 public:
  // The data made from `authored`; `make` makes it when nobody holds it yet.
  template <typename Make>
  static std::shared_ptr<const T> Get(const nlohmann::json& authored, Make&& make) {
    std::vector<Kind>& kinds = Kinds();
    std::erase_if(kinds, [](const Kind& kind) { return kind.data.expired(); });
    for (const Kind& kind : kinds) {
      if (auto shared = kind.data.lock(); shared && kind.authored == authored) return shared;
    }
    auto made = std::make_shared<const T>(std::forward<Make>(make)());
    kinds.push_back({authored, made});
    return made;
  }

 private:
  struct Kind {
    nlohmann::json authored;
    std::weak_ptr<const T> data;
  };
  static std::vector<Kind>& Kinds() {
    static std::vector<Kind> kinds;
    return kinds;
  }
};

}  // namespace platform
