#pragma once

// The main of a benchmark program that needs no window: a Qt core
// application around Google Benchmark's run.
int RunCoreBenchmarks(int argc, char** argv);

// The main of a benchmark program that shows windows: the program's own
// application, offscreen, and its windows gone before it ends.
int RunWindowBenchmarks(int argc, char** argv);
