#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Minimal benchmark registry: each bench file registers its cases with
// BENCH_CASE; the runner times them and prints operations per second.
class BenchRunner
{
public:
    using Body = std::function<void(long iterations)>;

    static int add(const char *name, long iterations, Body body)
    {
        cases().push_back({name, iterations, std::move(body)});
        return 0;
    }

    // Runs every case, or only those whose name contains one of the given texts.
    static int runAll(const QStringList &only = QStringList())
    {
        std::printf("%-48s %14s %12s\n", "case", "ops/s", "ns/op");
        for (const Case &c : cases()) {
            const QString name = QString::fromUtf8(c.name);
            if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString &text) {
                    return name.contains(text);
                }))
                continue;
            c.body(c.iterations / 10); // warm-up
            QElapsedTimer timer;
            timer.start();
            c.body(c.iterations);
            const double ns = double(timer.nsecsElapsed());
            std::printf("%-48s %14.0f %12.1f\n", c.name, c.iterations * 1e9 / ns,
                        ns / c.iterations);
        }
        return 0;
    }

private:
    struct Case
    {
        const char *name;
        long iterations;
        Body body;
    };
    static std::vector<Case> &cases()
    {
        static std::vector<Case> all;
        return all;
    }
};

#define BENCH_CONCAT2(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT2(a, b)
#define BENCH_CASE(name, iterations, body)                                                         \
    static const int BENCH_CONCAT(benchCase, __LINE__) = BenchRunner::add(name, iterations, body)

// Keeps the optimiser from dropping a computed value.
template<typename T>
inline void benchKeep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}
