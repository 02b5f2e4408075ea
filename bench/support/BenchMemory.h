#pragma once

// This process's resident memory in MB, after the heap gave back what it
// could, and its peak resident memory.
double ResidentMb();
double PeakResidentMb();
