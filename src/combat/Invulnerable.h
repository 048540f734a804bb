/*
 * Invulnerability switch; HealthSystem keeps a single flag, so calls do not nest.
 */
#pragma once

namespace game {

class Invulnerable {
 public:
  virtual ~Invulnerable() = default;
  virtual void BecomeInvulnerable() = 0;
  virtual void BecomeVulnerable() = 0;
};

}  // namespace game
