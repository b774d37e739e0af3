// The recent-project tile and its painting.
#include "CRecentProjectsButton.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"

#include <QStyle>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QtMath>

namespace P7742::GUI::Views::HomeView {

namespace RecentProjectsButtonParts {

constexpr int kIconSize = 12;
constexpr int kNarrowest = 106;
// The date lines start this far right of the tile's margin (behind their icons).
constexpr int kDateIndent = 14;

// A line's font: the application style's of that index, else a plain one.
quorvel::Gui::CFont lineFont(const QStyle *style, int index)
{
    auto *appStyle = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(style);
    return appStyle ? appStyle->font(index) : quorvel::Gui::CFont();
}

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
    setMinimumSize(RecentProjectsButtonParts::kNarrowest, 60);
    setMaximumHeight(60);
    setCheckable(false);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void CRecentProjectsButton::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
}

void CRecentProjectsButton::setProjectDateTime(const QDateTime &dateTime)
{
    m_projectDateTime = dateTime;
    fitDates();
}

void CRecentProjectsButton::setAuthorDateTime(const QDateTime &dateTime)
{
    m_authorDateTime = dateTime;
    fitDates();
}

QString CRecentProjectsButton::dateText() const
{
    return m_projectDateTime.isValid() ? QLocale::system().toString(m_projectDateTime.date(), QLocale::ShortFormat)
                                       : QString();
}

QString CRecentProjectsButton::dateTimeText() const
{
    return m_authorDateTime.isValid() ? QLocale::system().toString(m_authorDateTime, QLocale::ShortFormat) : QString();
}

int CRecentProjectsButton::datesWidth() const
{
    using RecentProjectsButtonParts::lineFont;
    const QStyle *style = this->style();
    const int m = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    // As paintEvent places them: from 2 m + the indent to m inside the right border.
    int widest = 0;
    for (const auto &line : { qMakePair(dateText(), 1), qMakePair(dateTimeText(), 5) })
        if (!line.first.isEmpty())
            widest = qMax(widest, qCeil(QFontMetricsF(lineFont(style, line.second)).horizontalAdvance(line.first)));
    return widest > 0 ? widest + 3 * m + RecentProjectsButtonParts::kDateIndent : 0;
}

void CRecentProjectsButton::fitDates()
{
    setMinimumWidth(qMax(RecentProjectsButtonParts::kNarrowest, datesWidth()));
}

void CRecentProjectsButton::changeEvent(QEvent *event)
{
    quorvel::Gui::CActionPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitDates();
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

    // Each line ends m pixels inside the right border. The lines stack by their own heights
    // from half a margin below the top: three lines of the style's pixel fonts then fit the
    // tile (at most 60 high) without the last one being cut at the bottom edge.
    y += qMax(1, m / 2);
    if (!text().isEmpty()) {
        const quorvel::Gui::CFont font = RecentProjectsButtonParts::lineFont(style, 3);
        drawLine(painter, style, option, font, QRect(QPoint(x, y), QPoint(width() - m - 1, height() - 1)), text());
        y += QFontMetrics(font).height() + 1;
    }
    const bool iconDisabled = !appStyle && !isEnabled();
    const int lineWidth = width() - 2 * m - 12;
    const int dateX = x + m + RecentProjectsButtonParts::kDateIndent;
    if (m_projectDateTime.isValid()) {
        const quorvel::Gui::CFont font = RecentProjectsButtonParts::lineFont(style, 1);
        drawLine(painter, style, option, font, QRect(dateX, y, qMin(lineWidth, width() - m - dateX), height() - y),
                 dateText());
        painter.drawPixmap(x + 2, y + 2, lineIcon(":/images/HomeView/ProjectManagement/recentProjectDate_12x12.png", iconDisabled));
        y += QFontMetrics(font).height() + 1;
    }
    if (m_authorDateTime.isValid()) {
        const quorvel::Gui::CFont font = RecentProjectsButtonParts::lineFont(style, 5);
        drawLine(painter, style, option, font, QRect(dateX, y, qMin(lineWidth, width() - m - dateX), height() - y),
                 dateTimeText());
        painter.drawPixmap(x + 2, y + 2, lineIcon(":/images/HomeView/ProjectManagement/lastModified_12x12.png", iconDisabled));
    }
    if (appStyle && !isEnabled()) {
        QStyleOption veil;
        veil.initFrom(this);
        style->drawPrimitive(quorvel::Gui::CQuorvelStyle::PE_DisabledVeil, &veil, &painter, this);
    }
}

} // namespace P7742::GUI::Views::HomeView
