#pragma once

// The dispatch contract of one command, driven by a data table: kind (which object the test
// builds), method level and index, parameter count and bytes, status, expected warning.

#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"

#include <QtTest>

inline void AddDispatchColumns()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("warning");
}

inline void AddDispatchRow(char const *name, int kind, int level, int index, int count,
                           char const *hex, int status, char const *warning = "")
{
    QTest::newRow(name) << kind << level << index << count << Ocp1Hex(hex) << status
                        << QString(warning);
}

// The row's status with and without a response object; the count warning exactly when the
// row expects it; 3 for every method once another session holds the lock.
inline void CheckDispatch(OcaDeviceFixture const &fixture, OcaRoot &object)
{
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(QString, warning);
    OcaCommandRunner runner;
    OcaMethodID const method(level, index);
    QCOMPARE(int(runner.runRaw(object, 1, method, count, data)), status);
    QCOMPARE(fixture.count("Requested to read"), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(fixture.count(warning.toStdString()), 1);
    }
    QCOMPARE(int(runner.runRaw(object, 1, method, count, data, false)), status);
    QCOMPARE(int(object.Lock(2)), 0);
    QCOMPARE(int(runner.runRaw(object, 1, method, count, data)), 3);
}
