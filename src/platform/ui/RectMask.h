#pragma once
#include "platform/Component.h"

namespace platform {

// Clips the drawing and the pointer hits of everything below it to its own rect (scroll lists).
class RectMask final : public Component {};

}  // namespace platform
