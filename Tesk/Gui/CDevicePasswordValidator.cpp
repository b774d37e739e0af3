// The device-password rule.
#include "CDevicePasswordValidator.h"

namespace P7742::GUI {

CDevicePasswordValidator::CDevicePasswordValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State CDevicePasswordValidator::validate(QString &text, int &pos) const
{
    Q_UNUSED(pos)
    if (text.length() > MaxLength)
        return Invalid;
    if (text.isEmpty())
        return Intermediate;
    State state = Acceptable;
    for (QChar &c : text) {
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(ushort(u - 'a' + 'A'));
        else if (!(u >= 'A' && u <= 'Z'))
            state = Invalid;
    }
    return state;
}

} // namespace P7742::GUI
