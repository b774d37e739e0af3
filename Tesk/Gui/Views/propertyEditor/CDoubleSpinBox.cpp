// The property tables' number editor: step snapping, maximum clamp and the mark.
#include "CDoubleSpinBox.h"

#include "CPropertiesLineEdit.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace P7742::GUI {

namespace {

// One verification at a time over all spin boxes: its own setValue re-enters through
// valueChanged.
bool g_spinBoxVerifying = false;

bool isReturnKey(const QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CDoubleSpinBox::CDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
    , CStateIcon(this)
{
    // The entry field shows the different-values mark: it covers the box but for the step
    // buttons, which stay in sight.
    setLineEdit(new CPropertiesLineEdit(this));
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CDoubleSpinBox::onValueChanged);
}

double CDoubleSpinBox::round(double value, double step)
{
    return quorvel::CoreLib::roundOnStep(value, step);
}

void CDoubleSpinBox::onValueChanged(double value)
{
    if (g_spinBoxVerifying)
        return;
    if (!std::isfinite(value))
        return;
    const double step = singleStep();
    double v = value;
    if (std::isfinite(step) && step > 0.0) {
        double q = value / step;
        if (step < 1.0)
            q = round(q, step);
        q = std::trunc(q);
        v = round(step * q, step);
        if (v > 0.0)
            v += 0.0001;
    }
    g_spinBoxVerifying = true;
    setValue(v);
    emit verifiedValueChanged(v);
    g_spinBoxVerifying = false;
}

bool CDoubleSpinBox::takeTypedText()
{
    bool ok = false;
    const double typed = QLocale().toDouble(cleanText(), &ok);
    if (!ok) {
        // Qt would take a bound for such text and announce it.
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
        return false;
    }
    if (typed > maximum())
        setValue(maximum());
    return true;
}

bool CDoubleSpinBox::event(QEvent *e)
{
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::Wheel || isReturnKey(e))
        m_typedTextDropped = !takeTypedText();
    return QDoubleSpinBox::event(e);
}

QValidator::State CDoubleSpinBox::validate(QString &text, int &pos) const
{
    Q_UNUSED(text)
    Q_UNUSED(pos)
    return QValidator::Acceptable;
}

void CDoubleSpinBox::keyPressEvent(QKeyEvent *e)
{
    QDoubleSpinBox::keyPressEvent(e);
    const bool dropped = m_typedTextDropped;
    m_typedTextDropped = false;
    if (m_keyboardMode == KM_VerifyOnReturn && isReturnKey(e) && !dropped)
        onValueChanged(value());
}

void CDoubleSpinBox::requestRepaint()
{
    if (auto *edit = qobject_cast<CPropertiesLineEdit *>(lineEdit()))
        edit->setState(state(), true);
    CStateIcon::requestRepaint();
}

QRect CDoubleSpinBox::differentValuesMarkRect() const
{
    return CStateIcon::differentValuesMarkRect(lineEdit()->geometry());
}

QAbstractSpinBox::StepEnabled CDoubleSpinBox::stepEnabled() const
{
    if (showsDifferentValuesMark(isEnabled()))
        return StepNone;
    return QDoubleSpinBox::stepEnabled();
}

} // namespace P7742::GUI
