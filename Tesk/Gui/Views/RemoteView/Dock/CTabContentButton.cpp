// The palette button's set-up and painting.
#include "CTabContentButton.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::Gui::CQuorvelStyle;

CTabContentButton::CTabContentButton(QWidget *parent)
    : CActionPushButton(parent)
{
    setupUi();
}

CTabContentButton::CTabContentButton(const QString &text, QWidget *parent)
    : CActionPushButton(text, parent)
{
    setupUi();
}

CTabContentButton::CTabContentButton(const QIcon &icon, const QString &text, QWidget *parent)
    : CActionPushButton(icon, text, parent)
{
    setupUi();
}

void CTabContentButton::setupUi()
{
    setCheckable(false);
    setMinimumSize(80, 45);
    setMaximumSize(140, 112);
}

QPoint CTabContentButton::pressOffset() const
{
    if (!isDown())
        return QPoint();
    QStyle *style = QApplication::style();
    int dx = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this);
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        dx = -dx;
    return QPoint(dx, style->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this));
}

QRect CTabContentButton::iconRect() const
{
    const QPoint d = pressOffset();
    return QRect(d.x() + width() / 2 - 8, d.y() - height() / 4 + 20, 16, 14);
}

QRect CTabContentButton::textRect() const
{
    const QPoint d = pressOffset();
    return QRect(d.x(), d.y() + height() / 2, width(), height() / 2);
}

void CTabContentButton::paintEvent(QPaintEvent *)
{
    {
        // The face alone: no borders or corners of the style's own, no text, no icon.
        quorvel::Gui::CStyleOptionButton option;
        initStyleOption(&option);
        option.drawBorders = quorvel::Gui::DrawBorder();
        option.roundCorners = quorvel::Gui::RoundCorner();
        option.text.clear();
        option.icon = QIcon();
        QPainter face(this);
        style()->drawControl(QStyle::CE_PushButton, &option, &face, this);
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    quorvel::Gui::CFont font;
    if (auto *app = qobject_cast<CQuorvelStyle *>(QApplication::style()))
        font = app->font(7);
    painter.setFont(font);
    painter.setPen(font.color());
    painter.drawPixmap(iconRect(), icon().pixmap(QSize(16, 14), QIcon::Normal, QIcon::Off));
    painter.drawText(textRect(), Qt::AlignHCenter | Qt::AlignVCenter, text());
}

} // namespace P7742::GUI::Views::RemoteView::Dock
