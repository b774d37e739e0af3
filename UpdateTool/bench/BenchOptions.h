#pragma once

// The options both benchmarks of the tool take: --counts <n>,<n>,... and --megabytes <n>.

#include <QCoreApplication>
#include <QList>
#include <QStringList>

struct BenchOptions
{
    QList<int> counts { 1, 8, 32 };
    int megabytes = 0;

    explicit BenchOptions(int defaultMegabytes)
        : megabytes(defaultMegabytes)
    {
        const QStringList arguments = QCoreApplication::arguments();
        for (int i = 1; i + 1 < arguments.size(); i += 2) {
            if (arguments.at(i) == QLatin1String("--counts")) {
                counts.clear();
                for (const QString &count : arguments.at(i + 1).split(QLatin1Char(','))) {
                    counts << count.toInt();
                }
            } else if (arguments.at(i) == QLatin1String("--megabytes")) {
                megabytes = arguments.at(i + 1).toInt();
            }
        }
    }
};
