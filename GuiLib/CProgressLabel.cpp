#include "CProgressLabel.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace quorvel::Gui {

CProgressLabel::CProgressLabel(QWidget *parent)
    : CProgressLabel(QString(), parent)
{ }

CProgressLabel::CProgressLabel(const QString &labelText, QWidget *parent)
    : QProgressBar(parent)
    , m_labelText(labelText)
{
    setTextVisible(false);
    setContentsMargins(6, 1, 6, 1);
}

void CProgressLabel::paintEvent(QPaintEvent *event)
{
    QProgressBar::paintEvent(event);
    QPainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.rect = contentsRect();
    option.textAlignment |= Qt::AlignVCenter;
    const QString shown =
        option.fontMetrics.elidedText(m_labelText, Qt::ElideRight, option.rect.width());
    style()->drawItemText(&painter, option.rect, int(option.textAlignment), option.palette,
                          option.state & QStyle::State_Enabled, shown, QPalette::WindowText);
}

} // namespace quorvel::Gui
