#include "Controller/CFwVersion.h"

#include <QStringList>

namespace P7742::Controller {

namespace {

unsigned int numberOf(const QString &part)
{
    bool ok = false;
    const unsigned int value = part.toUInt(&ok, 10);
    return ok ? value : 0u;
}

// The part of the text that holds the three numbers; empty when there is none.
QString numbersOf(const QString &text)
{
    const int v = text.indexOf(QLatin1Char('V'), 0, Qt::CaseSensitive);
    if (v < 0) {
        const bool digitFirst = !text.isEmpty() && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
        return digitFirst ? text : QString();
    }
    return text.mid(v + 1);
}

} // namespace

CFwVersion::CFwVersion(const QString &text)
{
    const QString numbers = numbersOf(text);
    if (numbers.isEmpty())
        return;
    const QStringList parts = numbers.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    m_major = numberOf(parts.at(0));
    m_minor = numberOf(parts.at(1));
    m_bugFix = numberOf(parts.at(2));
}

CFwVersion::CFwVersion(unsigned int major, unsigned int minor, unsigned int bugFix)
    : m_major(major), m_minor(minor), m_bugFix(bugFix)
{
}

int CFwVersion::compare(const CFwVersion &other) const
{
    const unsigned int mine[3] = { m_major, m_minor, m_bugFix };
    const unsigned int theirs[3] = { other.m_major, other.m_minor, other.m_bugFix };
    for (int i = 0; i < 3; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool CFwVersion::operator==(const CFwVersion &other) const { return compare(other) == 0; }
bool CFwVersion::operator>(const CFwVersion &other) const { return compare(other) > 0; }
bool CFwVersion::operator<(const CFwVersion &other) const { return compare(other) < 0; }
bool CFwVersion::operator>=(const CFwVersion &other) const { return compare(other) >= 0; }
bool CFwVersion::operator<=(const CFwVersion &other) const { return compare(other) <= 0; }

} // namespace P7742::Controller
