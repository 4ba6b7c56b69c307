#pragma once
// The goals a benchmark program holds itself to, printed after its runs.
//
// Every goal is a figure measured side by side in one run: the ratio of two
// benchmarks' times, or a benchmark's counter. The program runs each
// benchmark several times with the repetitions of all benchmarks interleaved
// at random, so repetition i of one benchmark and repetition i of another ran
// close together under the same load; a ratio is taken per repetition and
// printed as its median with the lowest and highest of the repetitions.
//
//   korvo::bench::Goals goals;
//   goals.atMost("Query / bare fetch", "BM_Query", "BM_Bare", 2.0);
//   return korvo::bench::run(argc, argv, goals);
//
// Names are a benchmark's function name and its arguments as printed
// ("BM_QRelatorioMonth/1000000"), without "/real_time" or "/iterations:n".
// The program exits 1 when a goal is missed, 0 when all hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvo::bench {

class Goals : public benchmark::ConsoleReporter
{
public:
    // The ratio of the two benchmarks' real times per iteration must stay at or below limit.
    void atMost(std::string label, std::string numerator, std::string denominator, double limit)
    {
        m_goals.push_back({ std::move(label), std::move(numerator), std::move(denominator), {},
            limit, Kind::AtMost, 1.0, "x" });
    }
    // A counter of one benchmark must stay at or above floor (printed divided by scale, in unit).
    void atLeast(std::string label, std::string benchmark, std::string counter, double floor,
        double scale, std::string unit)
    {
        m_goals.push_back({ std::move(label), std::move(benchmark), {}, std::move(counter), floor,
            Kind::AtLeast, scale, std::move(unit) });
    }
    // A ratio printed for information, without a target.
    void ratio(std::string label, std::string numerator, std::string denominator)
    {
        m_goals.push_back({ std::move(label), std::move(numerator), std::move(denominator), {}, 0,
            Kind::Figure, 1.0, "x" });
    }
    // A counter printed for information (divided by scale, in unit).
    void figure(std::string label, std::string benchmark, std::string counter, double scale,
        std::string unit)
    {
        m_goals.push_back({ std::move(label), std::move(benchmark), {}, std::move(counter), 0,
            Kind::Figure, scale, std::move(unit) });
    }
    // A benchmark's real time per iteration printed for information (seconds
    // divided by scale, in unit: 1e-3, "ms").
    void time(std::string label, std::string benchmark, double scale, std::string unit)
    {
        m_goals.push_back({ std::move(label), std::move(benchmark), {}, kRealTime, 0, Kind::Figure,
            scale, std::move(unit) });
    }
    // A line of its own under the goals (how a figure was measured, memory read elsewhere).
    void note(std::string text) { m_notes.push_back(std::move(text)); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1)
                shown.push_back(r);
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            Sample s;
            s.seconds = r.real_accumulated_time / double(r.iterations);
            for (const auto& [name, counter] : r.counters)
                s.counters[name] = counter.value;
            const long long i = r.repetition_index < 0 ? 0 : r.repetition_index;
            auto& samples = m_samples[key(r)];
            if (samples.size() <= size_t(i))
                samples.resize(size_t(i) + 1);
            samples[size_t(i)] = s;
        }
        // One line per benchmark (the repetitions' median, mean and spread), not one per run.
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // Prints the goals; true when every one holds.
    bool report() const
    {
        bool all = true;
        std::printf("\nGoals (median over the repetitions, lowest-highest in brackets):\n");
        for (const Goal& g : m_goals) {
            std::vector<double> values = valuesOf(g);
            if (values.empty()) {
                std::printf("  %-66s not measured\n", g.label.c_str());
                if (g.kind != Kind::Figure)
                    all = false;
                continue;
            }
            std::sort(values.begin(), values.end());
            const double median = values.size() % 2
                ? values[values.size() / 2]
                : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
            const auto text = [&](double v) {
                char t[64];
                v /= g.scale;
                std::snprintf(t, sizeof t, g.unit == "x" ? "%.2f" : v >= 100 ? "%.0f" : "%.3g", v);
                return std::string(t);
            };
            const std::string mid = text(median), low = text(values.front()),
                              high = text(values.back());
            char target[96] = "";
            bool holds = true;
            if (g.kind == Kind::AtMost) {
                holds = median <= g.limit;
                std::snprintf(target, sizeof target, "  target <= %.2fx: %s", g.limit,
                    holds ? "holds" : "MISSED");
            } else if (g.kind == Kind::AtLeast) {
                holds = median >= g.limit;
                std::snprintf(target, sizeof target, "  target >= %.3g %s: %s", g.limit / g.scale,
                    g.unit.c_str(), holds ? "holds" : "MISSED");
            }
            all = all && holds;
            std::printf("  %-66s %s%s (%s-%s, %zu runs)%s\n", g.label.c_str(), mid.c_str(),
                g.unit == "x" ? "x" : (" " + g.unit).c_str(), low.c_str(), high.c_str(),
                values.size(), target);
        }
        for (const std::string& n : m_notes)
            std::printf("  %s\n", n.c_str());
        return all;
    }

private:
    enum class Kind { AtMost, AtLeast, Figure };
    static constexpr const char* kRealTime = "real time";
    struct Goal
    {
        std::string label;
        std::string first;
        std::string second; // empty: a counter of `first`
        std::string counter;
        double limit;
        Kind kind;
        double scale;
        std::string unit;
    };
    struct Sample
    {
        double seconds = -1;
        std::map<std::string, double> counters;
    };

    static std::string key(const Run& r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name
                                       : r.run_name.function_name + "/" + r.run_name.args;
    }

    std::vector<double> valuesOf(const Goal& g) const
    {
        std::vector<double> values;
        const auto a = m_samples.find(g.first);
        if (a == m_samples.end())
            return values;
        if (g.second.empty()) {
            for (const Sample& s : a->second) {
                if (g.counter == kRealTime) {
                    if (s.seconds > 0)
                        values.push_back(s.seconds);
                    continue;
                }
                const auto c = s.counters.find(g.counter);
                if (c != s.counters.end())
                    values.push_back(c->second);
            }
            return values;
        }
        const auto b = m_samples.find(g.second);
        if (b == m_samples.end())
            return values;
        for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i) {
            const double x = a->second[i].seconds;
            const double y = b->second[i].seconds;
            if (x > 0 && y > 0)
                values.push_back(x / y);
        }
        return values;
    }

    std::vector<Goal> m_goals;
    std::vector<std::string> m_notes;
    std::map<std::string, std::vector<Sample>> m_samples;
};

// Runs the benchmarks with `repetitions` interleaved repetitions (the command
// line may say otherwise) and prints the goals. `after` runs between the
// benchmarks and the goals (figures measured outside Google Benchmark).
inline int run(int argc, char** argv, Goals& goals, int repetitions = 5,
    const std::function<void()>& after = {})
{
    std::vector<std::string> defaults = { "--benchmark_enable_random_interleaving=true",
        "--benchmark_repetitions=" + std::to_string(repetitions) };
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (std::string& d : defaults)
        args.push_back(d.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]); // later flags override the defaults
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks(&goals);
    if (after)
        after();
    const bool held = goals.report();
    benchmark::Shutdown();
    return held ? 0 : 1;
}

} // namespace korvo::bench
