#pragma once

// CRemIdSpinBox: a spin box whose value is a packed remote id (subnet * 64 + device). It
// steps through the valid ids of its numbering mode only (never a device 0), shows them as
// "3.05" (mode 1 with two subnet digits, "03.05") and clamps typed ids into the mode's ranges.

#include "dataTypes/CRemId.h"

#include <QSpinBox>

class QLineEdit;

namespace P7742::GUI {

class CRemIdSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using RemIdMode = CRemId::RemIdMode;

    // Mode 2 (CAN numbering), at the lowest id.
    explicit CRemIdSpinBox(QWidget *parent = nullptr);

    // Takes the ranges of the mode, the input mask ("9.99" in mode 2, else "99.99") and
    // clamps the value into the new range.
    void setRemIdRangeByMode(RemIdMode mode);
    CRemId getCurrentRemId() const;
    CRemId minRemId() const { return m_lowest; }
    CRemId maxRemId() const { return m_highest; }
    RemIdMode remIdMode() const { return m_mode; }

    void stepBy(int steps) override;
    QValidator::State validate(QString &text, int &pos) const override;

    // The id that steps single steps up (down) from id reach within the mode's order; the
    // highest (lowest) id when they would pass it.
    CRemId calcRemIdAfterStepUp(const CRemId &id, int steps) const;
    CRemId calcRemIdAfterStepDown(const CRemId &id, int steps) const;

protected:
    StepEnabled stepEnabled() const override;
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;

private:
    // The text of an id as shown in the current mode.
    QString displayText(const CRemId &id) const;

    RemIdMode m_mode = RemIdMode::None;
    CRemId m_lowest { CRemId::InvalidId };
    CRemId m_highest { CRemId::InvalidId };
    QLineEdit *m_lineEdit = nullptr; // child
};

} // namespace P7742::GUI
