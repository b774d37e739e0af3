// The status line's text for refusals that come together.
#include "Gui/mainWindow/CRefusalLine.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace P7742::GUI {

CRefusalLine::CRefusalLine(int holdMs, std::function<qint64()> now)
    : m_holdMs(holdMs)
    , m_now(std::move(now))
{
    if (!m_now) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_now = [clock] { return clock->elapsed(); };
    }
}

QString CRefusalLine::add(const QString &text, const QString &brief)
{
    const qint64 now = m_now();
    m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(),
                                  [&](const Told &told) { return now - told.at >= m_holdMs; }),
                   m_recent.end());
    m_recent.append(Told { now, brief.isEmpty() ? text : brief });
    if (m_recent.size() == 1)
        return text;
    QStringList named;
    named.reserve(m_recent.size());
    for (const Told &told : qAsConst(m_recent))
        named << told.brief;
    return tr("%1 changes were refused and are undone, the amplifiers keep their values: %2.")
        .arg(m_recent.size())
        .arg(named.join(QStringLiteral("; ")));
}

} // namespace P7742::GUI
