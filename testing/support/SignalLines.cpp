#include "SignalLines.h"

#include <QDebug>
#include <QtTest>

#include <utility>

SignalLines::~SignalLines()
{
    if (QTest::currentTestFailed())
        qInfo().noquote() << "signals:" << lines.join(QStringLiteral(" | "));
}

QStringList SignalLines::take()
{
    return std::exchange(lines, {});
}

QStringList SignalLines::starting(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            out << line;
    return out;
}
