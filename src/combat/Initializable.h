/*
 * Setup interface taking the input manager as a pointer, so a forward declaration suffices.
 */
#pragma once

namespace game {

class InputManager;

class Initializable {
 public:
  virtual ~Initializable() = default;
  virtual void Init(InputManager* inputManager) = 0;
};

}  // namespace game
