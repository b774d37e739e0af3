#include "BenchRunner.h"

#include "sRecord/CSRecordRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

using quorvel::CoreLib::SRecord::CSRecordRead;
using quorvel::CoreLib::SRecord::ESRecType;

namespace {

constexpr int kImageBytes = 4 * 1024 * 1024;

// A generated S2 image with 4 MiB of data in 32-byte records, written once per run and
// removed at exit.
struct Image
{
    QString path;
    ~Image() { QFile::remove(path); }
};

const QString &imagePath()
{
    static const Image image {[] {
        const QString file = QDir::temp().filePath(QStringLiteral("tesk-bench-%1.s28").arg(QCoreApplication::applicationPid()));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return file;
        QByteArray line;
        for (int address = 0; address < kImageBytes; address += 32) {
            QByteArray record;
            record.append(char(3 + 32 + 1));
            record.append(char(address >> 16)).append(char(address >> 8)).append(char(address));
            for (int i = 0; i < 32; ++i)
                record.append(char((address + i) * 31));
            unsigned sum = 0;
            for (char c : record)
                sum += quint8(c);
            record.append(char(~sum));
            out.write("S2" + record.toHex().toUpper() + "\r\n");
        }
        std::printf("# image %s: %lld bytes of text, %d MiB of data; ops/s x 4 = MiB/s\n",
                    qPrintable(file), out.size(), kImageBytes >> 20);
        return file;
    }()};
    return image.path;
}

BENCH_CASE("srecord getBlock, 4 MiB image (1024-byte blocks)", 10, [](long iterations) {
    for (long i = 0; i < iterations; ++i) {
        CSRecordRead reader(imagePath());
        bool end = false;
        ESRecType type;
        unsigned int address = 0;
        QByteArray data;
        qint64 total = 0;
        while (reader.getBlock(end, type, address, data, CSRecordRead::ReturnEmptyBlocks, 1024) && !end)
            total += data.size();
        benchKeep(total);
    }
});

BENCH_CASE("cat image > /dev/null, same image (I/O floor)", 10, [](long iterations) {
    for (long i = 0; i < iterations; ++i) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {imagePath()});
        cat.waitForFinished(30000);
    }
});

} // namespace
