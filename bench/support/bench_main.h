#pragma once

// The mains of the benchmark programs: each sets up the application its benchmarks need, runs
// the registered benchmarks and returns the exit code.
namespace quillon::bench {

// A plain QCoreApplication, for benchmarks without windows.
int runWithoutWindows(int argc, char** argv);

// The program's own application, offscreen, the web engine without sandbox and GPU and the
// device link held to loopback, for benchmarks that build the windows.
int runWithWindows(int argc, char** argv);

}  // namespace quillon::bench
