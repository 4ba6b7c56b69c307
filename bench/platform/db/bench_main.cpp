// Runs the database benchmarks; the goal is the engine's fetch against a bare
// SQLite loop over the same statement on the same connection.
#include "bench/support/Goals.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    korvo::bench::Goals goals;
    goals.atMost("Query / bare SQLite fetch of 100,000 rows (real time)", "BM_FetchThroughQuery",
        "BM_FetchBareSqlite", 2.0);
    return korvo::bench::run(argc, argv, goals);
}
