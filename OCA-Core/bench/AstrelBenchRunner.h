#pragma once

#include "BenchRunner.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

// Benchmark registry of the OCA library. Timed cases go to the core library's
// BenchRunner (ops/s); report cases measure and print their own figures and run after.
// With a filter only the report cases whose name holds it run.
class AstrelBenchRunner
{
public:
    using Body = BenchRunner::Body;
    using Report = std::function<void()>;

    static int add(const char *name, long iterations, Body body)
    {
        return BenchRunner::add(name, iterations, std::move(body));
    }

    static int addReport(const char *name, Report report)
    {
        reports().push_back({ name, std::move(report) });
        return 0;
    }

    static int runAll(const char *filter = nullptr)
    {
        const int result = filter == nullptr ? BenchRunner::runAll() : 0;
        for (const Case &c : reports()) {
            if (filter != nullptr && std::strstr(c.name, filter) == nullptr) {
                continue;
            }
            std::printf("%s\n", c.name);
            c.report();
        }
        return result;
    }

private:
    struct Case
    {
        const char *name;
        Report report;
    };
    static std::vector<Case> &reports()
    {
        static std::vector<Case> all;
        return all;
    }
};
