#pragma once

namespace app {

// Registers every component and data-asset type that content files may name. Idempotent.
void RegisterGameTypes();

}  // namespace app
