/*
 * Reads the platform clock once at quit and writes one log line; nothing is saved.
 */
#include "flow/SaveOnQuit.h"

#include <sstream>

#include "platform/Log.h"
#include "platform/Time.h"

namespace game {

void SaveOnQuit::OnApplicationQuit() {
  std::ostringstream s;
  s << "Application ending after " << platform::Time::time() << " seconds";
  platform::Log::Info(s.str());
}

}  // namespace game
