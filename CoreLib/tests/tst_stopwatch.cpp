#include "stopwatch/CStopwatch.h"

#include <QtTest>

#include <memory>
#include <thread>

using quorvel::CoreLib::CStopwatch;

class TestStopwatch : public QObject
{
    Q_OBJECT

private slots:
    void reportsOnDestruction()
    {
        auto watch = std::make_unique<CStopwatch>(QStringLiteral("T"));
        QSignalSpy spy(watch.get(), &CStopwatch::messageOut);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^T \\d+$")));
        watch.reset();
        QCOMPARE(spy.count(), 1);
        const QString message = spy.at(0).at(0).toString();
        QVERIFY2(message.startsWith(QLatin1String("T ")), qPrintable(message));
        bool ok = false;
        const qulonglong n = message.mid(2).toULongLong(&ok);
        QVERIFY(ok);
        QVERIFY2(n >= 150000 && n <= 2000000, qPrintable(message));
    }

    void nameForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("null") << QString() << QStringLiteral("^\\d+$");
        QTest::newRow("empty") << QString(QLatin1String("")) << QStringLiteral("^ \\d+$");
    }

    void nameForms()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        const QRegularExpression re(pattern);
        auto watch = std::make_unique<CStopwatch>(name);
        QSignalSpy spy(watch.get(), &CStopwatch::messageOut);
        QTest::ignoreMessage(QtWarningMsg, re);
        watch.reset();
        QCOMPARE(spy.count(), 1);
        QVERIFY2(re.match(spy.at(0).at(0).toString()).hasMatch(),
                 qPrintable(spy.at(0).at(0).toString()));
    }

    void elapsedNeedsStop()
    {
        CStopwatch watch(QStringLiteral("E"));
        QCOMPARE(watch.elapsed(), quint64(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QCOMPARE(watch.stop(), 0);
        QVERIFY(watch.elapsed() >= 15000 && watch.elapsed() < 2000000);
        // A start after the stop makes the difference negative: it wraps.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(watch.start(), 0);
        QVERIFY(watch.elapsed() > (quint64(1) << 63));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^E \\d+$")));
    }
};

QTEST_GUILESS_MAIN(TestStopwatch)
#include "tst_stopwatch.moc"
