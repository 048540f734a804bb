#include "app/registration/Registrations.h"

namespace app {

void RegisterFlowTypes() {}

}  // namespace app
