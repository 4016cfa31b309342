#pragma once

#include <QStringList>
#include <benchmark/benchmark.h>
#include <string>

// Generated address tables for the benchmarks, made once and kept in the build folder
// (QORVEL_BENCH_DATA) between runs.
namespace bench {

// The path of an address table with n records and all 26 tags; generated when missing.
std::string addressTable(unsigned long n);
// A fresh copy of it (DBF, CDX, FPT) in a scratch folder; returns the DBF path.
std::string scratchCopy(unsigned long n, const std::string& name);
// Record counts to measure: QORVEL_BENCH_RECORDS (comma separated), else 100000.
std::string sizes();
// Gives a benchmark those counts as arguments, in milliseconds.
void applySizes(benchmark::internal::Benchmark* b);

// What a run of a program cost: its peak memory and its processor time.
struct Cost {
    long peakBytes = 0;
    double cpuSeconds = 0;
};
// Runs a program to its end, its standard error silenced; its exit status (-1 when it
// did not start or did not exit).
int runProgram(const char* program, const QStringList& args, Cost* cost = nullptr);
// Runs the program once per iteration of the benchmark, timed whole (start, reading,
// every page, the file written), with its peak memory ("peak_MB") and its own
// processor time ("cpu_s": what the run costs when the machine is busy).
void timeProgram(benchmark::State& state, const char* program, const QStringList& args);

}  // namespace bench
