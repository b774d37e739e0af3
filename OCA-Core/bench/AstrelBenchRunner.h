#pragma once

#include "BenchRunner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// Benchmark registry of the OCA library. Timed cases go to the core library's
// BenchRunner (ops/s); report cases measure and print their own figures and run after.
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

    // Every case, or those whose name contains one of the given texts.
    static int runAll(const QStringList &only = QStringList())
    {
        const int result = BenchRunner::runAll(only);
        for (const Case &c : reports()) {
            const QString name = QString::fromUtf8(c.name);
            if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString &text) {
                    return name.contains(text);
                })) {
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
