#include "HostInterfaceFixture.h"
#include "LinuxOcfLogger.h"
#include "OcfLog.h"
#include "RecordingLogSink.h"

#include <QRegularExpression>
#include <QtTest>

class TestHostLogger : public QObject
{
    Q_OBJECT

private slots:
    void formatsFullAndShortLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("file and line")
            << "src/a.cpp" << 78 << R"(^\d\d:\d\d:\d\d\.\d{3} Error:src/a\.cpp\(78\) value 5$)";
        QTest::newRow("line 0") << "src/a.cpp" << 0 << R"(^\d\d:\d\d:\d\d\.\d{3} Error:value 5$)";
        QTest::newRow("no file") << "" << 78 << R"(^\d\d:\d\d:\d\d\.\d{3} Error:value 5$)";
    }

    void formatsFullAndShortLines()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, pattern);
        LinuxOcfLogger logger;
        RecordingLogSink sink;
        QVERIFY(logger.AddLogger(sink));
        const QByteArray fileBytes = file.toUtf8();
        logger.LogMessage(10, "Error:", fileBytes.constData(), static_cast<std::uint32_t>(line),
                          "value %d", 5);
        const auto entries = sink.entries();
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].level, std::uint8_t(10));
        const QString text = QString::fromStdString(entries[0].line);
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }

    void timeStampIsLocalWallClock()
    {
        LinuxOcfLogger logger;
        RecordingLogSink sink;
        logger.AddLogger(sink);
        const QTime before = QTime::currentTime();
        logger.LogMessage(10, "Error:", "", 0, "%s", "x");
        const QTime after = QTime::currentTime();
        const QTime stamp =
            QTime::fromString(QString::fromStdString(sink.entries()[0].line.substr(0, 12)),
                              QStringLiteral("HH:mm:ss.zzz"));
        QVERIFY(stamp.isValid());
        // Allow for a midnight wrap between the reads.
        QVERIFY((stamp >= before.addMSecs(-1) && stamp <= after) || after < before);
    }

    void filtersByLevel()
    {
        LinuxOcfLogger logger;
        RecordingLogSink sink;
        logger.AddLogger(sink);
        logger.LogMessage(20, "Warning:", "f.cpp", 1, "%s", "dropped");
        QVERIFY(sink.entries().empty());
        logger.SetLogLevel(20);
        logger.LogMessage(20, "Warning:", "f.cpp", 1, "%s", "kept");
        logger.LogMessage(30, "Info:", "f.cpp", 1, "%s", "dropped");
        QCOMPARE(sink.entries().size(), std::size_t(1));
        QVERIFY(sink.contains("Warning:f.cpp(1) kept"));
    }

    void cutsLongMessages()
    {
        LinuxOcfLogger logger;
        RecordingLogSink sink;
        logger.AddLogger(sink);
        const std::string longText(2000, 'x');
        logger.LogMessage(10, "Error:", "f.cpp", 7, "%s", longText.c_str());
        const std::string line = sink.entries().at(0).line;
        QVERIFY(line.size() <= 1535);
        QCOMPARE(line.size() - line.find("x"), std::size_t(1023));
    }

    void sinksAddRemoveAndCallerTextIsNotAFormat()
    {
        LinuxOcfLogger logger;
        RecordingLogSink first;
        RecordingLogSink second;
        QVERIFY(logger.RemoveLogger(first)); // never added
        logger.AddLogger(first);
        logger.AddLogger(second);
        logger.AddLogger(first);
        logger.LogMessage(10, "Error:", "f.cpp", 1, "%s", "a %n %s %x");
        QCOMPARE(first.entries().size(), std::size_t(2));
        QVERIFY(first.contains("a %n %s %x"));
        QVERIFY(logger.RemoveLogger(first));
        QVERIFY(logger.RemoveLogger(second));
        logger.LogMessage(10, "Error:", "f.cpp", 1, "%s", "b");
        QCOMPARE(first.entries().size(), std::size_t(3));
        QCOMPARE(second.entries().size(), std::size_t(1));
    }

    void logMacroUsesRepoRelativeFile()
    {
        HostInterfaceFixture fixture;
        const int line = __LINE__ + 1;
        OCA_LOG_WARNING("answer %d", 42);
        const std::string expected =
            "Warning:OCA-Core/tests/tst_hostlogger.cpp(" + std::to_string(line) + ") answer 42";
        QVERIFY2(fixture.sink().contains(expected), expected.c_str());
        QVERIFY(!fixture.sink().contains("/work/"));
    }
};

QTEST_GUILESS_MAIN(TestHostLogger)
#include "tst_hostlogger.moc"
