// Stopwatch on the time-of-day clock.
#include "CStopwatch.h"

#include <QDebug>

namespace quorvel::CoreLib {

const quint64 CStopwatch::m_frequency = 1;

CStopwatch::CStopwatch(const QString &name)
    : m_name(name)
{
    stamp(m_startTime);
}

CStopwatch::~CStopwatch()
{
    outputMessage();
}

int CStopwatch::stamp(timeval &time)
{
    const int result = ::gettimeofday(&time, nullptr);
    if (result != 0)
        time = timeval {};
    return result;
}

int CStopwatch::start()
{
    return stamp(m_startTime);
}

int CStopwatch::stop()
{
    return stamp(m_stopTime);
}

quint64 CStopwatch::elapsed() const
{
    if (m_startTime.tv_sec <= 0 || m_stopTime.tv_sec <= 0)
        return 0;
    qint64 seconds = qint64(m_stopTime.tv_sec) - qint64(m_startTime.tv_sec);
    qint64 micros = qint64(m_stopTime.tv_usec) - qint64(m_startTime.tv_usec);
    if (micros < 0) {
        --seconds;
        micros += 1000000;
    }
    // Unsigned on purpose: a stop before the start gives a huge value, not a negative one.
    return (quint64(seconds) * 1000000u + quint64(micros)) / m_frequency;
}

void CStopwatch::outputMessage()
{
    stop();
    const QString number = QString::number(elapsed());
    if (m_name.isNull()) {
        emit messageOut(number);
        qWarning("%s", qPrintable(number));
    } else {
        emit messageOut(QStringLiteral("%1 %2").arg(m_name, number));
        qWarning("%s %s", m_name.toLatin1().constData(), qPrintable(number));
    }
}

} // namespace quorvel::CoreLib
