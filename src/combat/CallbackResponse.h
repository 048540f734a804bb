#pragma once
#include <functional>

namespace game {

// Marks an answer that a consumer of an action sends back to the control that sent it.
class CallbackResponse {
 public:
  virtual ~CallbackResponse() = default;
};

// How a control hears the answer; a null response is the empty answer.
using ResponseCallback = std::function<void(const CallbackResponse*)>;

}  // namespace game
