/*
 * Logs one error per operation name, keyed by that name alone, whatever the call or object.
 */
#include "platform/MissingOperations.h"

#include "platform/Log.h"

namespace platform {

void MissingOperations::Report(const std::string& call, const std::string& operation, const std::string& where) {
  if (!reported_.insert(operation).second) return;
  Log::Error(call + "(\"" + operation + "\") on " + where + ": " + kComplaint);
}

}  // namespace platform
