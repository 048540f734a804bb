#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"
#include "platform/resources/ComponentRegistry.h"

namespace app {

// Content names for the looks the desktop renderer draws.
void RegisterRenderTypes() {
  platform::ComponentRegistry::Register<platform::FigureLook>("FigureLook");
  platform::ComponentRegistry::Register<platform::BackdropLook>("BackdropLook");
  platform::ComponentRegistry::Register<platform::PropLook>("PropLook");
}

}  // namespace app
