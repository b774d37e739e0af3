#pragma once

// CDoubleSpinBox: the number editor of the property tables. Every change snaps the value
// down (toward zero) to the step grid and is announced as verifiedValueChanged; Return and
// Enter announce the value again even when it did not change. Typed text above the maximum
// becomes the maximum; text that does not parse is dropped for the previous value.

#include "CStateIcon.h"

#include <QDoubleSpinBox>

namespace P7742::GUI {

class CDoubleSpinBox : public QDoubleSpinBox, public CStateIcon
{
    Q_OBJECT

public:
    enum KeyboardMode : int {
        KM_None = 0,
        KM_VerifyOnReturn = 1, // Return and Enter run the verification
    };

    explicit CDoubleSpinBox(QWidget *parent = nullptr);

    KeyboardMode GetKeyboardMode() const { return m_keyboardMode; }
    void SetKeyboardMode(KeyboardMode mode) { m_keyboardMode = mode; }

    bool event(QEvent *e) override;
    // Any text may be typed; it is checked when it is taken.
    QValidator::State validate(QString &text, int &pos) const override;

    // The nearest multiple of step, halves away from zero; value itself for a step that
    // is not a positive finite number.
    static double round(double value, double step);

    // Where the different-values mark is drawn: at the right end of the entry field, beside
    // the step buttons (the field draws it).
    QRect differentValuesMarkRect() const;
    using CStateIcon::differentValuesMarkRect;

signals:
    void verifiedValueChanged(double value);

public slots:
    void onValueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // No steps while the field stands for several different values: a step would give every
    // item the one value shown.
    StepEnabled stepEnabled() const override;
    // The state reaches the entry field, which draws the mark.
    void requestRepaint() override;

private:
    // Before focus-out, wheel, Return and Enter: clamps typed text above the maximum, or
    // restores the current value for text that does not parse (false then).
    bool takeTypedText();

    KeyboardMode m_keyboardMode = KM_VerifyOnReturn;
    bool m_typedTextDropped = false;
};

} // namespace P7742::GUI
