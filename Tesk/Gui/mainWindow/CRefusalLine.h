#pragma once

// CRefusalLine: the status line's text for the writes that amplifiers refused in the last
// moments: one refusal in its own words; several that came together counted, each named
// briefly (the log holds each in full).

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <functional>

namespace P7742::GUI {

class CRefusalLine
{
    Q_DECLARE_TR_FUNCTIONS(CRefusalLine)

public:
    // holdMs: how long a refusal counts as told together with a later one (as long as the
    // line shows it); now: the clock in milliseconds, a monotonic one when none is given.
    explicit CRefusalLine(int holdMs, std::function<qint64()> now = {});

    // The line to show now that this refusal came (brief: the setting and the amplifier; a
    // refusal without one is named by its text).
    QString add(const QString &text, const QString &brief);

private:
    struct Told
    {
        qint64 at;
        QString brief;
    };
    int m_holdMs;
    std::function<qint64()> m_now;
    QVector<Told> m_recent;
};

} // namespace P7742::GUI
