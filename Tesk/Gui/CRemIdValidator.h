#pragma once

// CRemIdValidator: a remote id typed as "subnet.device" within the ranges of one numbering
// mode, with repairs of common typing patterns: "," for ".", digits typed past the device
// moved into the subnet (1.234 -> 12.34) and a missing dot put in (123 -> 1.23).

#include "dataTypes/CRemId.h"

#include <QValidator>

namespace P7742::GUI {

class CRemIdValidator : public QValidator
{
    Q_OBJECT

public:
    using RemIdMode = quorvel::CoreLib::DataTypes::CRemId::RemIdMode;

    CRemIdValidator(QObject *parent, RemIdMode mode);

    // With repairs.
    State validate(QString &text, int &pos) const override;
    // With repair on, the text may be rewritten and pos moved.
    State validate(QString &text, int &pos, bool repair) const;

    // Whether text is a non-empty run of ASCII digits (no sign, no blanks); its value.
    static bool decimalNumber(const QString &text, uint &number);

private:
    State validateTwoParts(QString &text, int &pos, const QString &subnetText, const QString &deviceText,
                           bool repair) const;
    State validateOnePart(QString &text, int &pos, bool repair) const;
    // Tries a dot before the last two digits, then before the last one (mode 2: only that);
    // the first copy that is not Invalid replaces text. Invalid when none fits.
    State insertDot(QString &text, int &pos) const;

    RemIdMode m_mode;
    quint16 m_subnetMin = 0;
    quint16 m_subnetMax = 0;
    quint16 m_deviceMin = 0;
    quint16 m_deviceMax = 0;
};

} // namespace P7742::GUI
