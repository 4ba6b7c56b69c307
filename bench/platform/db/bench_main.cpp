// Runs the benchmarks and prints the engine's fetch overhead over the bare
// SQLite loop.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto q = reporter.times.find("BM_FetchThroughQuery");
    const auto bare = reporter.times.find("BM_FetchBareSqlite");
    if (q != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
        std::printf("\nQuery / bare SQLite fetch of 100,000 rows: %.2fx (target < 2x)\n",
            q->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
