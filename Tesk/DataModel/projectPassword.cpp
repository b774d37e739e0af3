// CProjectInfo: the project password, kept as a digest over itself, name, author and dates.
#include "DataModel/projectInfo.h"

#include <QCryptographicHash>

namespace P7742::DataModel {

namespace {
constexpr int kDeprecatedLength = 40;
const char kCurrentSuffix[] = "2.0";

// UTF-8 up to the first zero byte.
QByteArray digestPart(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QByteArray datePart(const QDateTime &dt, const char *format)
{
    return dt.isNull() ? QByteArray() : digestPart(dt.toUTC().toString(QLatin1String(format)));
}

// Compares in time independent of where the digests differ.
bool sameDigest(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
} // namespace

// Part of the file format, not a secret: every installation must compute the same digest
// for a project without a password, or such a project reads as protected elsewhere. So it is
// no setting. (A project saved by an earlier build under another "Security/ProjectPasswordSalt"
// opens with that text as its password.)
QByteArray CProjectInfo::passwordSalt()
{
    return QByteArrayLiteral("Kq3#mZ7r");
}

// SHA-1 over name, author, password (or the salt), author date, [unit,] project date.
static QByteArray passwordDigest(const CProjectInfo &info, const QString &clearText, const QByteArray &unit)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(digestPart(info.projectName()));
    hash.addData(digestPart(info.authorName()));
    hash.addData(clearText.isEmpty() ? digestPart(QString::fromUtf8(CProjectInfo::passwordSalt()))
                                     : digestPart(clearText));
    hash.addData(datePart(info.authorDateTimeUTC(), "dd-MM-yy"));
    hash.addData(unit);
    hash.addData(datePart(info.projectDateTimeUTC(), "yyyyddMM"));
    return hash.result().toHex();
}

QByteArray CProjectInfo::generatePassword(const QString &clearText) const
{
    return passwordDigest(*this, clearText, QByteArray()) + kCurrentSuffix;
}

QByteArray CProjectInfo::generatePasswordDeprecated_01_01(const QString &clearText,
                                                          quorvel::CoreLib::DataTypes::UnitLength unit) const
{
    return passwordDigest(*this, clearText, QByteArray::number(int(unit)));
}

bool CProjectInfo::passwordDeprecated() const
{
    const int size = m_values.m_passwordEncrypted.size();
    return size >= 1 && size <= kDeprecatedLength;
}

bool CProjectInfo::passwordActive() const
{
    const QByteArray &stored = m_values.m_passwordEncrypted;
    if (!passwordDeprecated())
        return !sameDigest(stored, generatePassword(QString()));
    using quorvel::CoreLib::DataTypes::UnitLength;
    return !sameDigest(stored, generatePasswordDeprecated_01_01(QString(), UnitLength::Meter))
        && !sameDigest(stored, generatePasswordDeprecated_01_01(QString(), UnitLength::Feet));
}

bool CProjectInfo::locked() const
{
    return passwordActive() && m_values.m_passwordClearText.isEmpty();
}

bool CProjectInfo::checkPassword(const QString &text)
{
    const QByteArray &stored = m_values.m_passwordEncrypted;
    bool ok = false;
    if (!passwordDeprecated()) {
        ok = sameDigest(generatePassword(text), stored);
    } else {
        using quorvel::CoreLib::DataTypes::UnitLength;
        ok = sameDigest(generatePasswordDeprecated_01_01(text, UnitLength::Feet), stored)
            || sameDigest(generatePasswordDeprecated_01_01(text, UnitLength::Meter), stored);
    }
    if (ok)
        m_values.m_passwordClearText = text;
    return ok;
}

bool CProjectInfo::recreatePassword()
{
    const QByteArray digest = generatePassword(m_values.m_passwordClearText);
    if (sameDigest(digest, m_values.m_passwordEncrypted))
        return false;
    m_values.m_passwordEncrypted = digest;
    return true;
}

} // namespace P7742::DataModel
