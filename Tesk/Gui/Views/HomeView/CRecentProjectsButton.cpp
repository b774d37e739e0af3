// The recent-project tile and its painting.
#include "CRecentProjectsButton.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"

#include <QStyle>
#include <QApplication>
#include <QLocale>
#include <QPainter>

namespace P7742::GUI::Views::HomeView {

namespace RecentProjectsButtonParts {

constexpr int kIconSize = 12;

// One text line with its font colour (while enabled) through the style's item text.
void drawLine(QPainter &painter, const QStyle *style, QStyleOptionButton &option, const quorvel::Gui::CFont &font,
              const QRect &rect, const QString &text)
{
    painter.setFont(font);
    if (option.state & QStyle::State_Enabled)
        option.palette.setColor(QPalette::ButtonText, font.color());
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(0, rect.width()));
    style->drawItemText(&painter, rect, Qt::AlignLeft | Qt::AlignTop, option.palette,
                        option.state & QStyle::State_Enabled, elided, QPalette::ButtonText);
}

QPixmap lineIcon(const char *path, bool disabled)
{
    const QIcon icon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
    return icon.pixmap(kIconSize, kIconSize, disabled ? QIcon::Disabled : QIcon::Normal, QIcon::Off);
}

} // namespace RecentProjectsButtonParts

CRecentProjectsButton::CRecentProjectsButton(QWidget *parent)
    : quorvel::Gui::CActionPushButton(parent)
{
    setMinimumSize(106, 60);
    setMaximumHeight(60);
    setCheckable(false);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void CRecentProjectsButton::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
}

void CRecentProjectsButton::paintEvent(QPaintEvent *)
{
    using RecentProjectsButtonParts::drawLine;
    using RecentProjectsButtonParts::lineIcon;
    QPainter painter(this);
    const QStyle *style = this->style();
    auto *appStyle = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(style);
    const int m = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    int dx = 0;
    int dy = 0;
    if (isDown()) {
        dx = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this);
        if (layoutDirection() == Qt::RightToLeft)
            dx = -dx;
        dy = style->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this);
    }
    const int x = dx + m;
    int y = dy;

    quorvel::Gui::CStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    if (appStyle) {
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.state |= QStyle::State_Enabled;
    }
    style->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const quorvel::Gui::CFont plain;
    // Each line ends m pixels inside the right border. The lines stack by their own heights
    // from half a margin below the top: three lines of the style's pixel fonts then fit the
    // tile (at most 60 high) without the last one being cut at the bottom edge.
    y += qMax(1, m / 2);
    if (!text().isEmpty()) {
        const quorvel::Gui::CFont font = appStyle ? appStyle->font(3) : plain;
        drawLine(painter, style, option, font, QRect(QPoint(x, y), QPoint(width() - m - 1, height() - 1)), text());
        y += QFontMetrics(font).height() + 1;
    }
    const bool iconDisabled = !appStyle && !isEnabled();
    const int lineWidth = width() - 2 * m - 12;
    if (m_projectDateTime.isValid()) {
        const quorvel::Gui::CFont font = appStyle ? appStyle->font(1) : plain;
        const QString date = QLocale::system().toString(m_projectDateTime.date(), QLocale::ShortFormat);
        drawLine(painter, style, option, font,
                 QRect(x + m + 14, y, qMin(lineWidth, width() - m - (x + m + 14)), height() - y), date);
        painter.drawPixmap(x + 2, y + 2, lineIcon(":/images/HomeView/ProjectManagement/recentProjectDate_12x12.png", iconDisabled));
        y += QFontMetrics(font).height() + 1;
    }
    if (m_authorDateTime.isValid()) {
        const quorvel::Gui::CFont font = appStyle ? appStyle->font(5) : plain;
        const QString dateTime = QLocale::system().toString(m_authorDateTime, QLocale::ShortFormat);
        drawLine(painter, style, option, font,
                 QRect(x + m + 14, y, qMin(lineWidth, width() - m - (x + m + 14)), height() - y), dateTime);
        painter.drawPixmap(x + 2, y + 2, lineIcon(":/images/HomeView/ProjectManagement/lastModified_12x12.png", iconDisabled));
    }
    if (appStyle && !isEnabled()) {
        QStyleOption veil;
        veil.initFrom(this);
        style->drawPrimitive(quorvel::Gui::CQuorvelStyle::PE_DisabledVeil, &veil, &painter, this);
    }
}

} // namespace P7742::GUI::Views::HomeView
