#pragma once

// The main of a benchmark program that needs no window: a Qt core
// application around Google Benchmark's run.
int RunCoreBenchmarks(int argc, char** argv);
