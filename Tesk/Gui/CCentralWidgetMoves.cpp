// The central widget's moves: the next available view, the animated slide to a neighbour, the
// navigation buttons and the layout of the active view.
#include "Gui/CCentralWidget.h"

#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CNavigationMoveButton.h"
#include "Gui/Views/AViewBase.h"

#include <QAction>
#include <QPropertyAnimation>

namespace P7742::GUI {

using Views::AViewBase;

int CCentralWidget::getNextAvailableView(MoveDirection direction, int position) const
{
    if (m_navigationOrder.size() < 2)
        return position;
    Controller::CController *c = controller();
    if (c == nullptr)
        return position;
    const bool protection = c->isPasswordProtectionActive(false, QVariant());
    auto available = [&](int p) {
        const AViewBase *view = m_navigationOrder.at(p);
        return !(protection && view->isProtected()) && !c->isViewBlockedByApplicationOperationMode(view->viewId());
    };
    if (direction == MD_Right) {
        for (int p = position + 1; p < m_navigationOrder.size(); ++p) {
            if (available(p))
                return p;
        }
    } else if (position >= 2) {
        // The home view at position 0 is never the result of a left move.
        for (int p = qMin(position, int(m_navigationOrder.size())) - 1; p >= 1; --p) {
            if (available(p))
                return p;
        }
    }
    return position;
}

void CCentralWidget::moveView(MoveDirection direction, int)
{
    if (m_moveAnimation || !m_activeView)
        return;
    const int from = positionOf(m_activeView);
    const int to = getNextAvailableView(direction, from);
    AViewBase *target = viewAt(to);
    if (to == from || target == nullptr)
        return;
    Controller::CController *c = controller();
    if (c && c->isPasswordProtectionActive(true, QVariant::fromValue<quint64>(target->viewId())))
        return;
    if (!m_activeView)
        return;
    const int width = this->width();
    target->setGeometry(m_activeView->geometry());
    auto *animation = new QPropertyAnimation(this, direction == MD_Right ? "moveViewRight" : "moveViewLeft", this);
    if (direction == MD_Right) {
        target->move(m_viewMargins.left() + width, m_viewMargins.top());
        animation->setStartValue(width);
        animation->setEndValue(0);
        m_animationOffset = width;
    } else {
        target->move(m_viewMargins.left() - width, m_viewMargins.top());
        animation->setStartValue(0);
        animation->setEndValue(width);
        m_animationOffset = 0;
    }
    m_incomingView = target;
    if (target->parentWidget() != this)
        target->setParent(this);
    target->show();
    animation->setDuration(m_moveDuration);
    connect(animation, &QPropertyAnimation::finished, this, &CCentralWidget::onMoveFinished);
    m_moveAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CCentralWidget::stepMove(int value)
{
    const int delta = value - m_animationOffset;
    if (!m_incomingView || !m_activeView)
        return;
    m_activeView->move(m_activeView->pos() + QPoint(delta, 0));
    m_incomingView->move(m_incomingView->pos() + QPoint(delta, 0));
    m_animationOffset = value;
}

void CCentralWidget::onMoveFinished()
{
    AViewBase *incoming = m_incomingView;
    m_incomingView = nullptr;
    m_moveAnimation = nullptr;
    if (incoming)
        AViewBase::setActive(incoming->viewId(), true);
}

void CCentralWidget::setViewMargins(const QMargins &margins)
{
    if (margins == m_viewMargins)
        return;
    m_viewMargins = margins;
    update();
}

void CCentralWidget::setViewMargins(int left, int top, int right, int bottom)
{
    setViewMargins(QMargins(left, top, right, bottom));
}

void CCentralWidget::setNavigationButtonPositions(NavigationButtonPositions positions)
{
    if (positions == m_buttonPositions)
        return;
    m_leftButton->setVisible(positions.testFlag(NBP_Left));
    m_rightButton->setVisible(positions.testFlag(NBP_Right));
    m_buttonPositions = positions;
    recalcLayout();
}

void CCentralWidget::updateNaviButtons()
{
    m_leftButton->setToolTip(QString());
    m_rightButton->setToolTip(QString());
    NavigationButtonPositions positions;
    const int position = m_activeView ? positionOf(m_activeView) : -1;
    if (position >= 1) {
        auto tip = [](const AViewBase *view, const QAction *action) {
            const QString shortcut = action ? action->shortcut().toString(QKeySequence::NativeText) : QString();
            return tr("Next view: %1 (%2)").arg(view->displayName(), shortcut);
        };
        const int left = getNextAvailableView(MD_Left, position);
        if (left != position) {
            positions |= NBP_Left;
            m_leftButton->setToolTip(tip(viewAt(left), m_leftAction));
        }
        const int right = getNextAvailableView(MD_Right, position);
        if (right != position) {
            positions |= NBP_Right;
            m_rightButton->setToolTip(tip(viewAt(right), m_rightAction));
        }
    }
    setNavigationButtonPositions(positions);
}

bool CCentralWidget::editInset() const
{
    return appOpMode < AOM_Rehearse || (m_activeView && m_activeView->isEditable());
}

void CCentralWidget::recalcLayout()
{
    if (!m_activeView)
        return;
    QRect area(QPoint(m_viewMargins.left(), m_viewMargins.top()),
               QPoint(width() - 1 - m_viewMargins.right(), height() - 1 - m_viewMargins.bottom()));
    const bool inset = editInset();
    const int g = inset ? 3 : 0;
    if (m_buttonPositions.testFlag(NBP_Left)) {
        const int w = m_leftButton->sizeHint().width();
        m_leftButton->setGeometry(g, 0, w, height());
        area.setLeft(area.left() + w + (inset ? g : 0));
    }
    if (m_buttonPositions.testFlag(NBP_Right)) {
        const int w = m_rightButton->sizeHint().width();
        m_rightButton->setGeometry(width() - 1 - g - w + 1, 0, w, height());
        area.setRight(area.right() - w - (inset ? g : 0));
    }
    m_activeView->setGeometry(area);
}

void CCentralWidget::resizeEvent(QResizeEvent *event)
{
    CStyleWidget::resizeEvent(event);
    recalcLayout();
}

} // namespace P7742::GUI
