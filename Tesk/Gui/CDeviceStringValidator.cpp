// The device-text rule.
#include "CDeviceStringValidator.h"

namespace P7742::GUI {

namespace {

bool isDeviceTextCharacter(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    static const QString kPunctuation = QStringLiteral("+-*/!?#.:@ ");
    return kPunctuation.contains(c);
}

} // namespace

CDeviceStringValidator::CDeviceStringValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State CDeviceStringValidator::validate(QString &text, int &pos) const
{
    Q_UNUSED(pos)
    if (text.length() > MaxLength)
        return Invalid;
    for (const QChar c : qAsConst(text)) {
        if (!isDeviceTextCharacter(c))
            return Invalid;
    }
    return Acceptable;
}

void CDeviceStringValidator::fixup(QString &text) const
{
    text.truncate(MaxLength);
}

} // namespace P7742::GUI
