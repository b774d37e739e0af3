#include "Gui/CMenuBase.h"

#include <QAction>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace P7742::GUI {

namespace {
constexpr int kFadeMs = 300;
constexpr int kBlockMs = 150;
constexpr int kPanelAlpha = 180;
} // namespace

CMenuBase::CMenuBase(QAction *action, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_action(action)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void CMenuBase::show()
{
    QWidget::show();
}

void CMenuBase::animatedClose()
{
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(kFadeMs);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    QTimer::singleShot(kFadeMs, this, &QWidget::hide);
}

void CMenuBase::freeActivationBlock()
{
    m_activationBlock = false;
}

void CMenuBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_action)
        m_action->setChecked(false);
    QTimer::singleShot(kBlockMs, this, &CMenuBase::freeActivationBlock);
}

void CMenuBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::Current, QPalette::Button));
    QColor fill = palette().color(QPalette::Current, QPalette::Window);
    fill.setAlpha(kPanelAlpha);
    painter.setBrush(fill);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace P7742::GUI
