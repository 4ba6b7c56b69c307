// Runs the benchmarks and prints the engine's fetch overhead over the bare
// SQLite loop.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The median when repetitions are asked for, else the single run.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name;
            if ((r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                || (r.run_type == Run::RT_Iteration && !medians.count(name))) {
                times[name] = r.GetAdjustedRealTime();
                cpuTimes[name] = r.GetAdjustedCPUTime();
            }
            if (r.run_type == Run::RT_Aggregate)
                medians.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    std::set<std::string> medians;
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
    if (q != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
        std::printf("\nQuery / bare SQLite fetch of 100,000 rows: %.2fx real time, %.2fx CPU time "
                    "(target < 2x)\n",
            q->second / bare->second,
            reporter.cpuTimes["BM_FetchThroughQuery"] / reporter.cpuTimes["BM_FetchBareSqlite"]);
    }
    benchmark::Shutdown();
    return 0;
}
