// State flags of the property editing widgets and their different-values mark.
#include "CStateIcon.h"

#include "CQuorvelStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace P7742::GUI {

CStateIcon::CStateIcon(QWidget *widget)
    : m_widget(widget)
{
}

void CStateIcon::removeState(StateFlag flag, bool update)
{
    if ((m_state & flag) != StateFlags(flag))
        return;
    m_state &= ~StateFlags(flag);
    if (update)
        requestRepaint();
}

void CStateIcon::setState(StateFlag flag, bool update)
{
    if ((m_state & flag) == StateFlags(flag))
        return;
    m_state |= flag;
    if (update)
        requestRepaint();
}

void CStateIcon::setState(StateFlags flags, bool update)
{
    if (flags == m_state)
        return;
    m_state = flags;
    if (update)
        requestRepaint();
}

bool CStateIcon::showsDifferentValuesMark(bool enabled) const
{
    return enabled && m_state.testFlag(quorvel::Gui::SF_DifferentValues);
}

void CStateIcon::requestRepaint()
{
    if (m_widget)
        m_widget->update();
}

QRect CStateIcon::differentValuesMarkRect(const QRect &rect)
{
    return QRect(rect.right() - 16, rect.top() + 2, 15, 15);
}

void CStateIcon::paintDifferentValuesMark(QPainter &painter, const QRect &rect, bool enabled) const
{
    if (!showsDifferentValuesMark(enabled))
        return;
    const QPixmap mark(quorvel::Gui::CQuorvelStyle::resourcePath(
        QStringLiteral(":/quorvel/signalIcons/images/ic_status_differentValues_15x15.png")));
    if (!mark.isNull())
        painter.drawPixmap(differentValuesMarkRect(rect).topLeft(), mark);
}

} // namespace P7742::GUI
