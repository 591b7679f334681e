// The main of every benchmark program: the log stays quiet so that it does not mix with the
// tables Google Benchmark prints.
#include <benchmark/benchmark.h>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    hexolo::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
