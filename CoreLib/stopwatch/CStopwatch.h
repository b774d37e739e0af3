#pragma once

// Wall-clock stopwatch in microseconds that reports its time when it is destroyed.

#include "strund_global.h"

#include <QObject>
#include <QString>

#include <sys/time.h>

namespace quorvel::CoreLib {

class STRUND_EXPORT CStopwatch : public QObject
{
    Q_OBJECT

public:
    // Keeps the name (a null name reports the bare number) and takes the start stamp.
    explicit CStopwatch(const QString &name = QString());
    // Reports through outputMessage().
    ~CStopwatch() override;

    // Take the start / stop stamp; 0 or the failed time call's result (stamp then missing).
    int start();
    int stop();
    // Microseconds from start to stop as unsigned value (a stop before the start wraps);
    // 0 while a stamp is missing.
    quint64 elapsed() const;
    // Takes the stop stamp now and reports the elapsed time: messageOut and a warning.
    void outputMessage();

signals:
    void messageOut(const QString &message);

private:
    static int stamp(timeval &time);

    timeval m_startTime {};
    timeval m_stopTime {};
    QString m_name;
    static const quint64 m_frequency;
};

} // namespace quorvel::CoreLib
