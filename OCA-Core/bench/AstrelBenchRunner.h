#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

// Benchmark registry of the OCA library: each bench file registers its cases with
// AstrelBenchRunner::add at load time; main runs them all. A case either is timed
// over its iterations (ops/s), or reports its own figures and returns them as text.
class AstrelBenchRunner
{
public:
    using Body = std::function<void(long iterations)>;
    using Report = std::function<void()>;

    static int add(const char *name, long iterations, Body body)
    {
        cases().push_back({ name, iterations, std::move(body), nullptr });
        return 0;
    }

    // A case that measures and prints its own results.
    static int addReport(const char *name, Report report)
    {
        cases().push_back({ name, 0, nullptr, std::move(report) });
        return 0;
    }

    static int runAll()
    {
        std::printf("%-52s %14s %12s\n", "case", "ops/s", "ns/op");
        for (const Case &c : cases()) {
            if (c.report) {
                std::printf("%s\n", c.name);
                c.report();
                continue;
            }
            c.body(c.iterations / 10); // warm-up
            QElapsedTimer timer;
            timer.start();
            c.body(c.iterations);
            const double ns = double(timer.nsecsElapsed());
            std::printf("%-52s %14.0f %12.1f\n", c.name, c.iterations * 1e9 / ns,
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
        Report report;
    };
    static std::vector<Case> &cases()
    {
        static std::vector<Case> all;
        return all;
    }
};
