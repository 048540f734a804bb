/*
 * Lock switch; InputManager keeps one flag, so a single Unlock undoes repeated Locks.
 */
#pragma once

namespace game {

class Lockable {
 public:
  virtual ~Lockable() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

}  // namespace game
