#include "BenchRunner.h"

#include "../tests/tst_zipfixture.h"
#include "zip/CQZip.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

using quorvel::CoreLib::Zip::CQZip;

namespace {

constexpr int entryCount = 200;
constexpr int entrySize = 512 * 1024; // about 100 MB in all

// A deflated archive of text-like data, written once per run.
const QString &archive()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QRandomGenerator random(7);
        const QByteArray words[] = {"amplifier ", "channel ", "gain ", "delay ", "0x3FFF ",
                                    "preset\n", "limiter ", "EQ ", "remote ", "12.5 dB "};
        QVector<ZipFixtureEntry> entries;
        for (int i = 0; i < entryCount; ++i) {
            QByteArray data;
            data.reserve(entrySize + 16);
            while (data.size() < entrySize) {
                data += words[random.bounded(10)];
                data += QByteArray::number(random.bounded(100000));
            }
            data.resize(entrySize);
            entries.push_back({"set" + QByteArray::number(i / 20) + "/file" + QByteArray::number(i)
                                   + ".txt",
                               data});
        }
        const QString file = dir.filePath("bench.zip");
        writeZipFixture(file, entries);
        return file;
    }();
    return path;
}

void report(const char *what, double seconds)
{
    const double megabytes = double(entryCount) * entrySize / (1024.0 * 1024.0);
    std::printf("  %-44s %8.1f MB/s (%.0f MB in %.2f s)\n", what, megabytes / seconds, megabytes,
                seconds);
}

void extractWithCQZip(long iterations)
{
    archive(); // written during the warm-up, outside the timing
    for (long i = 0; i < iterations; ++i) {
        QTemporaryDir out;
        QElapsedTimer timer;
        timer.start();
        CQZip zip(nullptr, archive(), out.path(), QString());
        const int result = zip.unzip(QString());
        report(result == 0 ? "CQZip::unzip" : "CQZip::unzip (FAILED)", timer.nsecsElapsed() / 1e9);
    }
}

void extractWithUnzip(long iterations)
{
    for (long i = 0; i < iterations; ++i) {
        QTemporaryDir out;
        QElapsedTimer timer;
        timer.start();
        const int result = QProcess::execute(QStringLiteral("unzip"),
                                             {"-q", "-o", archive(), "-d", out.path()});
        report(result == 0 ? "unzip -q -o" : "unzip -q -o (FAILED)", timer.nsecsElapsed() / 1e9);
    }
}

} // namespace

BENCH_CASE("zip: extract 100 MB / 200 entries, CQZip", 3, extractWithCQZip);
BENCH_CASE("zip: extract 100 MB / 200 entries, unzip -q -o", 3, extractWithUnzip);
