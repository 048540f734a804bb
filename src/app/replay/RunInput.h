#pragma once

namespace app {

class InputRecorder;
class InputReplayer;

// Where a run's input goes besides the runtime, and where it comes from besides the devices.
// Either one makes the run step a fixed frame time, so the replay plays the same game.
struct RunInput {
  InputReplayer* replay = nullptr;
  InputRecorder* recorder = nullptr;
  bool fixedFrameTime() const { return replay || recorder; }
};

}  // namespace app
