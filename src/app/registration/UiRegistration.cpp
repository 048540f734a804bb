/*
 * Registers the platform's UI building blocks and the game's window classes under their content
 * names, then connects the two layers. The platform's text code asks for strings through a lookup
 * set here, and the game's LanguajeManager answers it. A reset hook clears the static state on
 * both sides.
 */
#include "app/registration/Registrations.h"
#include "platform/Runtime.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiPresses.h"
#include "platform/ui/UiTexts.h"
#include "ui/ConfirmationPopup.h"
#include "ui/GameWindow.h"
#include "ui/LanguajeManager.h"
#include "ui/LocalizedText.h"
#include "ui/LogFileCaption.h"
#include "ui/StreetSelectWindow.h"
#include "ui/UIClickSound.h"
#include "ui/UIFader.h"
#include "ui/UIManager.h"
#include "ui/UISceneLoader.h"

namespace app {

// Content names for the UI toolkit and the window framework.
void RegisterUiTypes() {
  using platform::ComponentRegistry;
  // The toolkit classes come from the platform namespace and the second group from game; both go
  // into the same registry, so a name must be unique across the two.
  ComponentRegistry::Register<platform::Canvas>("Canvas");
  ComponentRegistry::Register<platform::RectTransform>("RectTransform");
  ComponentRegistry::Register<platform::CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<platform::RectMask>("RectMask");
  ComponentRegistry::Register<platform::HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<platform::Image>("Image");
  ComponentRegistry::Register<platform::Text>("Text");
  ComponentRegistry::Register<platform::Button>("Button");
  ComponentRegistry::Register<platform::Toggle>("Toggle");
  ComponentRegistry::Register<platform::Slider>("Slider");
  ComponentRegistry::Register<platform::UiAnimator>("UiAnimator");

  ComponentRegistry::Register<game::UIManager>("UIManager");
  ComponentRegistry::Register<game::StreetSelectWindow>("StreetSelectWindow");
  ComponentRegistry::Register<game::UIClickSound>("UIClickSound");
  ComponentRegistry::Register<game::ConfirmationPopup>("ConfirmationPopup");
  ComponentRegistry::Register<game::GameWindow>("GameWindow");
  ComponentRegistry::Register<game::UIFader>("UIFader");
  ComponentRegistry::Register<game::UISceneLoader>("UISceneLoader");
  ComponentRegistry::Register<game::LanguajeManager>("LanguajeManager");
  ComponentRegistry::Register<game::LocalizedText>("LocalizedText");
  ComponentRegistry::Register<game::LogFileCaption>("LogFileCaption");

  // This keeps the platform layer free of any dependence on the game's language code. The lambda
  // captures nothing and calls FindText on each lookup, so it holds no text that a reset could
  // leave stale.
  platform::UiTexts::SetLookup([](const std::string& key) { return game::LanguajeManager::FindText(key); });
  // The hook clears LanguajeManager but leaves the lookup above in place, so the connection does
  // not have to be made again for the next run.
  platform::Runtime::AddResetHook("ui", [] {
    platform::Canvas::ResetStatics();
    // Selectable has no content name here, but it keeps static state of its own that has to be
    // reset besides Button's.
    platform::Selectable::ResetStatics();
    platform::Button::ResetStatics();
    platform::UiPresses::ResetStatics();
    game::LanguajeManager::ResetStatics();
  });
}

}  // namespace app
