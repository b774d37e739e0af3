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

signals:
    void verifiedValueChanged(double value);

public slots:
    void onValueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // Before focus-out, wheel, Return and Enter: clamps typed text above the maximum, or
    // restores the current value for text that does not parse (false then).
    bool takeTypedText();

    KeyboardMode m_keyboardMode = KM_VerifyOnReturn;
    bool m_typedTextDropped = false;
};

} // namespace P7742::GUI
