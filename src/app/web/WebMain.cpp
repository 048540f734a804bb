// The browser build's entry points: main starts the game and its frame loop; the page calls the
// rr_ functions with what the player does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/web/WebFrontEnd.h"
#include "app/web/WebStatus.h"

namespace {

EM_BOOL OnAnimationFrame(double nowMs, void*) { return app::WebFrontEnd::Instance().Frame(nowMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void rr_key(const char* code, int down) { app::WebFrontEnd::Instance().OnKey(code, down != 0); }
EMSCRIPTEN_KEEPALIVE void rr_pointer(int id, float x, float y, int phase) {
  app::WebFrontEnd::Instance().OnPointer(id, x, y, phase);
}
EMSCRIPTEN_KEEPALIVE void rr_gamepad(float horizontal, float vertical) {
  app::WebFrontEnd::Instance().OnGamepad(horizontal, vertical);
}
EMSCRIPTEN_KEEPALIVE void rr_gamepad_button(int button, int down) {
  app::WebFrontEnd::Instance().OnGamepadButton(button, down != 0);
}
EMSCRIPTEN_KEEPALIVE void rr_street_files(const char* picked) { app::WebFrontEnd::Instance().OnStreetFiles(picked); }
EMSCRIPTEN_KEEPALIVE void rr_fonts_changed() { app::WebFrontEnd::Instance().OnFontsChanged(); }
EMSCRIPTEN_KEEPALIVE void rr_visibility(int hidden) {
  if (hidden) {
    app::WebFrontEnd::Instance().OnHidden();
  } else {
    app::WebFrontEnd::Instance().OnShown();
  }
}
// The page copies the text at once; it stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* rr_status() {
  static std::string status;
  status = app::WebFrontEnd::Instance().Status();
  return status.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rr_frame_log() {
  static std::string log;
  log = app::WebFrontEnd::Instance().TakeFrameLog();
  return log.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rr_rect(const char* name) {
  static std::string rect;
  rect = app::WebStatus::RectOf(name);
  return rect.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rr_targets() {
  static std::string targets;
  targets = app::WebStatus::Targets();
  return targets.c_str();
}

}  // extern "C"

int main() {
  const char* language = emscripten_run_script_string("navigator.language || ''");
  if (!app::WebFrontEnd::Instance().Start(language ? language : "")) return 1;
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}
