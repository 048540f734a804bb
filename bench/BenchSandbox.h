#pragma once

namespace bench_support {

// Points saves and analytics at one throwaway folder for the whole benchmark run, removed when
// the run ends, and keeps the log to warnings: benchmarks touch nothing of the user's and leave
// nothing behind.
void UseThrowawayDataFolder();

}  // namespace bench_support
