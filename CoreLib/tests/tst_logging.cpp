#include "logging/QvLogging.h"

#include <QtTest>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

using namespace quorvel::CoreLib::Logging;

namespace {

QByteArray readAll(FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    QByteArray data;
    char chunk[512];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.append(chunk, int(n));
    return data;
}

// Runs body with the installed stream a fresh temporary file and the flags set after it.
QByteArray captureStream(quint32 flags, const std::function<void()> &body)
{
    FILE *f = std::tmpfile();
    QvSetLoggingStream(f);
    QvSetLoggingFlags(flags);
    body();
    QByteArray data = readAll(f);
    QvSetLoggingFlags(0x44400);
    QvSetLoggingStream(nullptr);
    std::fclose(f);
    return data;
}

// Runs body with file descriptor fd (1 or 2) redirected into a temporary file.
QByteArray captureFd(int fd, const std::function<void()> &body)
{
    std::fflush(fd == 1 ? stdout : stderr);
    FILE *f = std::tmpfile();
    const int saved = ::dup(fd);
    ::dup2(::fileno(f), fd);
    body();
    std::fflush(fd == 1 ? stdout : stderr);
    ::dup2(saved, fd);
    ::close(saved);
    QByteArray data = readAll(f);
    std::fclose(f);
    return data;
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: the process starts with the initial settings.
    void initialSettingsWriteNothing()
    {
        QCOMPARE(QvLoggingFlags(), 0x00044400u);
        QCOMPARE(QvLoggingLevel(), 0);
        QVERIFY(QvLoggingStream() == nullptr);
        QVERIFY(QvLoggingHandler() == &QvLog);
        const auto all = [] {
            for (int level : { 0, 10, 20, 30, 40, 50, 99 })
                QvLog(level, "a", 7, "x=%d", 5);
        };
        QVERIFY(captureFd(1, all).isEmpty());
        QVERIFY(captureFd(2, all).isEmpty());
    }

    void installStoresAllThree()
    {
        FILE *f = std::tmpfile();
        QvInstallLoggingHandler(nullptr, 100, f);
        QVERIFY(QvLoggingHandler() == nullptr);
        QCOMPARE(QvLoggingLevel(), 100);
        QVERIFY(QvLoggingStream() == f);
        QvInstallLoggingHandler(&QvLog, 0, nullptr);
        std::fclose(f);
    }

    void messages_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("nullFormat");
        QTest::addColumn<QByteArray>("expected");
        const auto row = [](const char *name, int level, quint32 flags, bool withFile,
                            const char *format, const char *expected) {
            QTest::newRow(name) << level << flags << withFile << QByteArray(format)
                                << (format == nullptr) << QByteArray(expected);
        };
        // Every group routed to the installed stream.
        const quint32 all = 0x88800;
        row("level 10 no prefix", 10, all, false, "x=%d", "x=5\n");
        row("level 20", 20, all, false, "x=%d", "INFO: x=5\n");
        row("level 30", 30, all, false, "x=%d", "WARN: x=5\n");
        row("level 50", 50, all, false, "x=%d", "CRIT: x=5\n");
        row("level 0 dropped", 0, all | 0x7, true, "x=%d", "");
        row("level 40 dropped", 40, all | 0x7, true, "x=%d", "");
        row("level 99 dropped", 99, all | 0x7, true, "x=%d", "");
        row("suffix with newline", 30, 0x8007, true, "x=%d", "WARN: x=5\n a (7)\n");
        row("suffix without newline", 30, 0x8003, true, "x=%d", "WARN: x=5\n a (7)");
        row("one suffix bit is not enough", 30, 0x8005, true, "x=%d", "WARN: x=5\n");
        row("suffix needs a file", 30, 0x8007, false, "x=%d", "WARN: x=5\n");
        row("ending newline kept single", 20, all, false, "x=%d\n", "INFO: x=5\n");
        row("empty format", 20, all, false, "", "INFO: \n");
        row("null format", 30, 0x8007, true, nullptr, "WARN:  a (7)\n");
        row("warn group elsewhere", 30, 0x84800, true, "x=%d", "");
    }

    void messages()
    {
        QFETCH(int, level);
        QFETCH(quint32, flags);
        QFETCH(bool, withFile);
        QFETCH(QByteArray, format);
        QFETCH(bool, nullFormat);
        QFETCH(QByteArray, expected);
        const QByteArray got = captureStream(flags, [&] {
            QvLog(level, withFile ? "a" : nullptr, 7, nullFormat ? nullptr : format.constData(), 5);
        });
        QCOMPARE(got, expected);
    }

    void standardOutput()
    {
        const QByteArray got = captureFd(1, [] {
            QvSetLoggingFlags(0x1007);
            QvLog(30, "a", 7, "x=%d", 5);
            QvSetLoggingFlags(0x44400);
        });
        QCOMPARE(got, QByteArray("WARN: x=5\n a (7)\n"));
    }

    void lowestBitWinsAndEmptyGroupKeeps()
    {
        // 0x300: standard output beats standard error.
        QByteArray err;
        const QByteArray out = captureFd(1, [&] {
            err = captureFd(2, [] {
                QvSetLoggingFlags(0x300);
                QvLog(10, nullptr, 0, "one");
                // No info bits: the destination stays standard output.
                QvSetLoggingFlags(0x0);
                QvLog(10, nullptr, 0, "two");
                QvSetLoggingFlags(0x44400);
                QvLog(10, nullptr, 0, "three");
            });
        });
        QCOMPARE(out, QByteArray("one\ntwo\n"));
        QVERIFY(err.isEmpty());
    }

    void streamInstalledAfterFlagsIsIgnored()
    {
        QvSetLoggingStream(nullptr);
        QvSetLoggingFlags(0x800);
        FILE *f = std::tmpfile();
        QvSetLoggingStream(f);
        QvLog(10, nullptr, 0, "lost");
        QVERIFY(readAll(f).isEmpty());
        QvSetLoggingFlags(0x800);
        QvLog(10, nullptr, 0, "kept");
        QCOMPARE(readAll(f), QByteArray("kept\n"));
        QvSetLoggingFlags(0x44400);
        QvSetLoggingStream(nullptr);
        std::fclose(f);
    }

    void longTextIsCut_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("textLength");
        QTest::newRow("prefix, long text") << 30 << 5000;
        QTest::newRow("no prefix, long text") << 10 << 5000;
        QTest::newRow("format of 999") << 30 << 999;
        QTest::newRow("format of 998") << 30 << 998;
    }

    void longTextIsCut()
    {
        QFETCH(int, level);
        QFETCH(int, textLength);
        const std::string text(size_t(textLength), 'x');
        // As a format (cut at 999 characters) and as an argument (cut by the capacity).
        for (bool asFormat : { true, false }) {
            const QByteArray got = captureStream(0x88807, [&] {
                if (asFormat)
                    QvLog(level, "file.cpp", 12, "%s", text.c_str());
                else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
                    QvLog(level, "file.cpp", 12, text.c_str());
#pragma GCC diagnostic pop
            });
            QVERIFY2(got.size() <= 999, QByteArray::number(got.size()));
            QVERIFY(got.size() >= 990);
            QCOMPARE(got.left(level == 30 ? 7 : 1), QByteArray(level == 30 ? "WARN: x" : "x"));
        }
    }

    // A message longer than the buffer keeps its line end and loses no half character, so the
    // next message stands on a line of its own: as the application's handler passes it (an
    // argument of "%s") and as a format of its own (cut at 999 bytes).
    void longMessageEndsItsLine_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("asFormat");
        QTest::addColumn<quint32>("flags");
        const quint32 all = 0x88800;
        QTest::newRow("ASCII") << 30 << QStringLiteral("x") << false << all;
        QTest::newRow("two bytes") << 30 << QStringLiteral("\u00e4") << false << all;
        QTest::newRow("three bytes") << 30 << QStringLiteral("\u20ac") << false << all;
        QTest::newRow("four bytes") << 30 << QStringLiteral("\U0001F50A") << false << all;
        QTest::newRow("no prefix, three bytes") << 10 << QStringLiteral("\u20ac") << false << all;
        QTest::newRow("format, ASCII") << 30 << QStringLiteral("x") << true << all;
        QTest::newRow("format, four bytes") << 20 << QStringLiteral("\U0001F50A") << true << all;
        QTest::newRow("with the suffix") << 30 << QStringLiteral("\u00e4") << false << (all | 0x7);
    }
    void longMessageEndsItsLine()
    {
        QFETCH(int, level);
        QFETCH(QString, character);
        QFETCH(bool, asFormat);
        QFETCH(quint32, flags);
        QByteArray text;
        while (text.size() < 1200)
            text += character.toUtf8();
        const QByteArray got = captureStream(flags, [&] {
            if (asFormat) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
                QvLog(level, "file.cpp", 12, text.constData());
#pragma GCC diagnostic pop
            } else {
                QvLog(level, "file.cpp", 12, "%s", text.constData());
            }
            QvLog(level, nullptr, 0, "second message");
        });
        const QByteArray prefix = level == 10 ? "" : level == 20 ? "INFO: " : "WARN: ";
        const QList<QByteArray> lines = got.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(prefix + character.toUtf8()), lines.at(0).left(20).constData());
        QVERIFY2(lines.at(0).size() >= 990 && lines.at(0).size() < 999, QByteArray::number(lines.at(0).size()));
        // Whole characters only.
        QCOMPARE(QString::fromUtf8(lines.at(0)).toUtf8(), lines.at(0));
        QCOMPARE(lines.at(0).mid(prefix.size()).size() % character.toUtf8().size(), 0);
        QCOMPARE(lines.at(1), prefix + "second message");
        QVERIFY(lines.at(2).isEmpty());
    }

    void sprintfReturnsFullLength()
    {
        char buffer[8];
        QCOMPARE(sprintf_s(buffer, sizeof buffer, "%s", "0123456789"), 10);
        QCOMPARE(QByteArray(buffer), QByteArray("0123456"));
    }
};

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
