#pragma once
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace app {

// The scene's T, kept between asks: a scene scan every frame cost more than the frame. It looks
// again only when the scene changes or the kept one is gone, leaving at the frame's end (a scan
// would pass it over) or, when asked for active ones only, asleep.
template <typename T>
class KeptLookup {
 public:
  T* Get(const platform::Scene& scene, bool includeInactive) {
    if (scene_ != &scene) {
      scene_ = &scene;
      kept_ = {};
    }
    if (Stale(includeInactive)) kept_.Set(scene.FindObjectOfType<T>(includeInactive));
    return kept_.get();
  }

 private:
  bool Stale(bool includeInactive) const {
    if (!kept_ || kept_->gameObject().destroyed()) return true;
    return !includeInactive && !kept_->gameObject().activeInHierarchy();
  }

  const platform::Scene* scene_ = nullptr;
  platform::WeakRef<T> kept_;
};

}  // namespace app
