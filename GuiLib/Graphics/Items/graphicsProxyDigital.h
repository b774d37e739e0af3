#pragma once
// The short-lived entry field that a digital value item lays over itself in operate mode: a
// spin box that turns typed values, steps, wheel turns and Enter into actions, shows what the
// device answers, keeps its range wide enough for values outside the limits and narrows it
// again with a delay. Reached as CGraphicsDigital::CGraphicsProxyDigital.

#include "penvik_global.h"
#include "proxyWidgetData.h"

#include <QDoubleSpinBox>

namespace quorvel::Gui::Graphics::Items {

// The spin box of the entry field (CGraphicsProxyDigital::CSpinBox).
class PENVIK_EXPORT CDigitalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit CDigitalSpinBox(QWidget *parent = nullptr);

    // True: the line edit is writable; false: deselected and read-only.
    void enableEdit(bool on);
    bool editEnabled() const { return m_editEnabled; }
    // 0 none, 1 the up button, 2 the down button, as found at the last mouse press.
    int buttonPressed() const { return m_buttonPressed; }
    QLineEdit *edit() const { return lineEdit(); }

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;

public Q_SLOTS:
    virtual void deselectEdit();
    virtual void setReadOnly(bool readOnly);

Q_SIGNALS:
    // A step button (or the box) was released.
    void released();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_editEnabled = true;
    int m_buttonPressed = 0;
    int m_valueEmissions = 0; // valueChanged emissions so far, to tell Qt's commit from none
};

class PENVIK_EXPORT CGraphicsProxyDigital : public CProxyWidgetData
{
    Q_OBJECT
public:
    using CSpinBox = CDigitalSpinBox;
    enum { Type = QGraphicsItem::UserType + RCT_Digital };
    static constexpr int rangeTimerPeriod = 1000;

    CGraphicsProxyDigital(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr,
                          Qt::WindowFlags flags = {});
    explicit CGraphicsProxyDigital(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr,
                                   Qt::WindowFlags flags = {});
    CGraphicsProxyDigital(const CGraphicsProxyDigital &other);
    CGraphicsProxyDigital &operator=(const CGraphicsProxyDigital &other);
    ~CGraphicsProxyDigital() override;

    static CGraphicsProxyDigital *createItem(const CGraphicsProxyDigital *other);

    int type() const override { return Type; }
    CSpinBox *spinBox() { return m_spinBox; }
    const CSpinBox *constSpinBox() const { return m_spinBox; }
    // The spin box value in device units.
    double value() const;
    // Ignored while a value from outside is shown or an action is under way.
    void setValue(double value);
    // Shows value (device units), widening the range to hold it.
    void setValueEx(double value);
    // The range timer, -1 when none runs.
    int rangeTimerId() const { return m_rangeTimerId; }

    Qt::Alignment alignment() const override;
    int decimals() const override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QString prefix() const override;
    void setAlignment(Qt::Alignment alignment) override;
    void setDecimals(int decimals) override;
    void setFunctionKey(const QString &key) override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    void setPrefix(const QString &prefix) override;
    void setPropertyUnitConverter(UnitConverter converter) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setSuffix(const QString &suffix) override;
    void setWorkMode(WorkMode mode) override;
    QVariant step(const QString &key) const override;
    QString suffix() const override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;

    // The suffix rule shared with the digital value item: leading spaces reduced, exactly one
    // space in front; empty stays empty.
    static QString normalisedSuffix(const QString &suffix);

public Q_SLOTS:
    void onValueChanged(double value);
    void updateLimitsDelayed(double value, double previous);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void commonInit(quint64 uniqueId);
    void makeSpinBox();
    // The range holds the limits and x (device units).
    void updateLimits(double x);
    bool buttonHeld() const { return m_spinBox && m_spinBox->buttonPressed() != 0; }
    // Shows a device value that arrived while a step button was held.
    void onButtonReleased();

    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool m_inAction = false;
    double m_limitMaximum = 100.0;
    double m_limitMinimum = 0.0;
    QString m_suffix;
    CSpinBox *m_spinBox = nullptr; // owned by the proxy once set
    int m_rangeTimerId = -1;
    bool m_changePending = false;
    bool m_lastDirectionUp = false;
    double m_pendingValue = 0.0;
    bool m_remoteWhileHeld = false;
};

} // namespace quorvel::Gui::Graphics::Items
