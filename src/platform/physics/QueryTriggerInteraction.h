#pragma once

namespace platform {

// Whether a query reports trigger volumes. Queries report them unless told to ignore them.
enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace platform
