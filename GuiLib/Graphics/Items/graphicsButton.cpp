#include "graphicsButton.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>

namespace quorvel::Gui::Graphics::Items {

AGraphicsButton::AGraphicsButton(QGraphicsItem *parent, Qt::WindowFlags flags)
    : QGraphicsWidget(parent, flags)
{
    setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy)));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::DefaultType);
    setAcceptHoverEvents(true);
}

AGraphicsButton::~AGraphicsButton()
{
    m_animateTimer.stop();
    m_repeatTimer.stop();
}

QSize AGraphicsButton::GetIconSize() const
{
    if (m_iconSize.width() >= 0 && m_iconSize.height() >= 0)
        return m_iconSize;
    const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, nullptr);
    return QSize(side, side);
}

void AGraphicsButton::SetText(const QString &text)
{
    if (text == windowTitle())
        return;
    setWindowTitle(text);
    update();
    updateGeometry();
}

void AGraphicsButton::SetIcon(const QIcon &icon)
{
    m_icon = icon;
    invalidateSizeHint();
    update();
    updateGeometry();
}

void AGraphicsButton::SetIconSize(const QSize &size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    invalidateSizeHint();
    updateGeometry();
    if (isVisible())
        update();
}

void AGraphicsButton::SetCheckable(bool on)
{
    if (on == m_checkable)
        return;
    m_checkable = on;
    m_checked = false;
}

void AGraphicsButton::changeDown(bool on, bool repaint)
{
    m_down = on;
    if (repaint && !m_refreshBlocked)
        update();
    if (m_autoRepeat && m_down)
        m_repeatTimer.start(m_autoRepeatDelay, this);
    else
        m_repeatTimer.stop();
}

void AGraphicsButton::SetDown(bool on)
{
    if (on != m_down)
        changeDown(on, true);
}

void AGraphicsButton::SetAutoRepeat(bool on)
{
    if (on == m_autoRepeat)
        return;
    m_autoRepeat = on;
    if (m_down && m_autoRepeat)
        m_repeatTimer.start(m_autoRepeatDelay, this);
    else
        m_repeatTimer.stop();
}

void AGraphicsButton::Refresh()
{
    if (!m_refreshBlocked)
        update();
}

// The toolkit's flush of pending window-system events is a no-op here and gone in later Qt
// versions; an update is all that is left.
void AGraphicsButton::updateAndFlush()
{
    update();
}

void AGraphicsButton::AnimateClick(int msec)
{
    if (!isEnabled())
        return;
    if (m_checkable && (focusPolicy() & Qt::ClickFocus))
        setFocus(Qt::OtherFocusReason);
    SetDown(true);
    updateAndFlush();
    if (!m_animateTimer.isActive() && !EmitPressed())
        return;
    m_animateTimer.start(msec, this);
}

void AGraphicsButton::Click()
{
    if (!isEnabled())
        return;
    QPointer<AGraphicsButton> self(this);
    if (m_down)
        changeDown(false, false);
    NextCheckState();
    if (!self)
        return;
    Refresh();
    if (EmitReleased())
        EmitClicked();
}

void AGraphicsButton::SetChecked(bool on)
{
    if (!m_checkable || on == m_checked) {
        if (!m_refreshBlocked)
            CheckStateSet();
        return;
    }
    QPointer<AGraphicsButton> self(this);
    m_checked = on;
    if (!m_refreshBlocked) {
        CheckStateSet();
        if (!self)
            return;
        update();
    }
    if (on)
        NotifyChecked();
    if (self)
        EmitToggled(on);
}

void AGraphicsButton::Toggle()
{
    SetChecked(!m_checked);
}

void AGraphicsButton::CheckStateSet() { }

bool AGraphicsButton::HitButton(const QPointF &pos) const
{
    return QRectF(0, 0, size().width(), size().height()).contains(pos);
}

void AGraphicsButton::NextCheckState()
{
    if (m_checkable)
        SetChecked(!m_checked);
}

void AGraphicsButton::NotifyChecked() { }

bool AGraphicsButton::EmitClicked()
{
    QPointer<AGraphicsButton> self(this);
    emit Clicked(m_checked);
    return !self.isNull();
}

bool AGraphicsButton::EmitPressed()
{
    QPointer<AGraphicsButton> self(this);
    emit Pressed();
    return !self.isNull();
}

bool AGraphicsButton::EmitReleased()
{
    QPointer<AGraphicsButton> self(this);
    emit Released();
    return !self.isNull();
}

bool AGraphicsButton::EmitToggled(bool checked)
{
    QPointer<AGraphicsButton> self(this);
    emit Toggled(checked);
    return !self.isNull();
}

void AGraphicsButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (!event->isAutoRepeat()) {
            SetDown(true);
            updateAndFlush();
            EmitPressed();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        const QGraphicsWidget *owner = parentWidget() ? parentWidget() : this;
        const bool rtl = owner->layoutDirection() == Qt::RightToLeft;
        bool next = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
        if (rtl && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
            next = !next;
        focusNextPrevChild(next);
        return;
    }
    default:
        break;
    }
    if (event->matches(QKeySequence::Cancel) && m_down) {
        SetDown(false);
        updateAndFlush();
        EmitReleased();
        return;
    }
    event->ignore();
}

void AGraphicsButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_repeatTimer.stop();
    const bool activation = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (activation && !event->isAutoRepeat()) {
        if (m_down)
            Click();
        return;
    }
    event->ignore();
}

void AGraphicsButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !HitButton(event->pos())) {
        event->ignore();
        return;
    }
    SetDown(true);
    m_pressed = true;
    updateAndFlush();
    if (EmitPressed())
        event->accept();
}

void AGraphicsButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed) {
        event->ignore();
        return;
    }
    const bool hit = HitButton(event->pos());
    if (hit != m_down) {
        SetDown(hit);
        updateAndFlush();
        if (hit ? !EmitPressed() : !EmitReleased())
            return;
        event->accept();
    } else if (!hit) {
        event->ignore();
    }
}

void AGraphicsButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!m_down) {
        Refresh();
        event->ignore();
        return;
    }
    if (HitButton(event->pos())) {
        m_repeatTimer.stop();
        event->accept();
        Click();
        return;
    }
    SetDown(false);
    event->ignore();
}

void AGraphicsButton::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_repeatTimer.timerId()) {
        m_repeatTimer.start(m_autoRepeatInterval, this);
        if (!m_down)
            return;
        QPointer<AGraphicsButton> self(this);
        NextCheckState();
        if (self && EmitReleased() && EmitClicked())
            EmitPressed();
    } else if (event->timerId() == m_animateTimer.timerId()) {
        m_animateTimer.stop();
        Click();
    } else {
        QGraphicsWidget::timerEvent(event);
    }
}

void AGraphicsButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && m_down) {
            changeDown(false, true);
            if (!EmitReleased())
                return;
        }
    } else {
        invalidateSizeHint();
    }
    QGraphicsWidget::changeEvent(event);
}

void AGraphicsButton::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && m_down) {
        changeDown(false, true);
        if (!EmitReleased())
            return;
    }
    QGraphicsWidget::focusOutEvent(event);
}

} // namespace quorvel::Gui::Graphics::Items
