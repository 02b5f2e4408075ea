#pragma once

// This process's resident memory in MB, after the heap gave back what it
// could, and its peak resident memory.
double ResidentMb();
double PeakResidentMb();
// Starts the peak over from what is resident now, so that a benchmark's peak
// is its own and not the making of the books before it.
void ResetPeakResident();
// The machine's load over the last minute, to read beside a time.
double LoadAverage();
