#pragma once
// A push button living in a graphics scene: the toolkit button's state model (checkable,
// checked, down, auto-repeat, animated click, keyboard activation) and the settings a painting
// subclass reads (text, icon, borders, corners). It does not paint.

#include "DrawHelpers.h"
#include "penvik_global.h"

#include <QBasicTimer>
#include <QGraphicsWidget>
#include <QIcon>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT AGraphicsButton : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SetText)
    Q_PROPERTY(QIcon icon READ GetIcon WRITE SetIcon)
    Q_PROPERTY(QSize iconSize READ GetIconSize WRITE SetIconSize)
    Q_PROPERTY(bool checkable READ IsCheckable WRITE SetCheckable)
    Q_PROPERTY(bool checked READ IsChecked WRITE SetChecked NOTIFY Toggled)
    Q_PROPERTY(bool autoRepeat READ IsAutoRepeat WRITE SetAutoRepeat)
    Q_PROPERTY(int autoRepeatDelay READ GetAutoRepeatDelay WRITE SetAutoRepeatDelay)
    Q_PROPERTY(int autoRepeatInterval READ GetAutoRepeatInterval WRITE SetAutoRepeatInterval)
    Q_PROPERTY(bool down READ IsDown WRITE SetDown)
public:
    explicit AGraphicsButton(QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    ~AGraphicsButton() override;

    QString GetText() const { return windowTitle(); }
    QIcon GetIcon() const { return m_icon; }
    QSize GetIconSize() const;
    bool IsCheckable() const { return m_checkable; }
    bool IsChecked() const { return m_checked; }
    bool IsDown() const { return m_down; }
    bool IsAutoRepeat() const { return m_autoRepeat; }
    int GetAutoRepeatDelay() const { return m_autoRepeatDelay; }
    int GetAutoRepeatInterval() const { return m_autoRepeatInterval; }
    DrawBorder GetDrawBorders() const { return m_drawBorders; }
    // True when all bits of borders are set.
    bool IsDrawBorder(DrawBorder borders) const { return (m_drawBorders & borders) == borders; }
    bool GetDrawBorderMid() const { return m_drawBorders.testFlag(DB_Split); }
    RoundCorner GetRoundCorners() const { return m_roundCorners; }
    bool GetRoundCorner(RoundCorner corners) const { return (m_roundCorners & corners) == corners; }

    void SetText(const QString &text);
    void SetIcon(const QIcon &icon);
    void SetCheckable(bool on);
    void SetDown(bool on);
    void SetAutoRepeat(bool on);
    void SetAutoRepeatDelay(int ms) { m_autoRepeatDelay = ms; }
    void SetAutoRepeatInterval(int ms) { m_autoRepeatInterval = ms; }
    void SetDrawBorders(DrawBorder borders) { m_drawBorders = borders; }
    void SetDrawBorder(DrawBorder borders, bool on) { m_drawBorders.setFlag(DrawBorderFlag(int(borders)), on); }
    void SetDrawBorderMid(bool on) { m_drawBorders.setFlag(DB_Split, on); }
    void SetRoundCorners(RoundCorner corners) { m_roundCorners = corners; }
    void SetRoundCorner(RoundCorner corners, bool on) { m_roundCorners.setFlag(RoundCornerFlag(int(corners)), on); }

    void Repaint() { update(); }
    void Refresh();
    bool isRefreshBlocked() const { return m_refreshBlocked; }
    void setRefreshBlocked(bool on) { m_refreshBlocked = on; }
    // The running timers' ids, 0 when stopped.
    int animateTimerId() const { return m_animateTimer.timerId() > 0 ? m_animateTimer.timerId() : 0; }
    int repeatTimerId() const { return m_repeatTimer.timerId() > 0 ? m_repeatTimer.timerId() : 0; }

public Q_SLOTS:
    void AnimateClick(int msec = 100);
    void Click();
    void SetChecked(bool on);
    void SetIconSize(const QSize &size);
    void Toggle();

Q_SIGNALS:
    void Clicked(bool checked = false);
    void Pressed();
    void Released();
    void Toggled(bool checked);

protected:
    // Virtual operations, in this order.
    virtual void CheckStateSet();
    virtual bool HitButton(const QPointF &pos) const;
    virtual void NextCheckState();
    virtual void NotifyChecked();
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // Each emits its signal; false when a receiver deleted the button.
    virtual bool EmitClicked();
    virtual bool EmitPressed();
    virtual bool EmitReleased();
    virtual bool EmitToggled(bool checked);

    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Subclasses fill it with their size hint; invalid is (-1, -1).
    QSize m_sizeHintCache { -1, -1 };
    void invalidateSizeHint() { m_sizeHintCache = QSize(-1, -1); }

private:
    // Stores the down state and runs or stops the repeat timer; repaints unless told not to.
    void changeDown(bool on, bool repaint);
    void updateAndFlush();

    bool m_autoRepeat = false;
    bool m_refreshBlocked = false;
    bool m_checkable = false;
    bool m_checked = false;
    bool m_down = false;
    bool m_pressed = false;
    int m_autoRepeatDelay = 2000;
    int m_autoRepeatInterval = 200;
    DrawBorder m_drawBorders = DB_All;
    QIcon m_icon;
    QSize m_iconSize { -1, -1 };
    RoundCorner m_roundCorners = RC_All;
    QBasicTimer m_animateTimer;
    QBasicTimer m_repeatTimer;

};

} // namespace quorvel::Gui::Graphics::Items
