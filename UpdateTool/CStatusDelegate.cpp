#include "CStatusDelegate.h"

#include "COcaDevice.h"
#include "PenvikImages.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace quorvel::TovanUpdate {

namespace {
QPixmap statusPixmap(const char *resource)
{
    Gui::ensureImages();
    return QIcon(QString::fromLatin1(resource))
        .pixmap(QSize(CStatusDelegate::IconSize, CStatusDelegate::IconSize), QIcon::Normal, QIcon::Off);
}
} // namespace

int CStatusDelegate::textMargin(const QStyle *style)
{
    if (style == nullptr)
        style = QApplication::style();
    // As QItemDelegate insets a cell's text.
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
}

int CStatusDelegate::iconOffset(const QFontMetrics &metrics, const QStyle *style)
{
    int text = 0;
    for (const int state : { COcaDevice::UpdateInProgress, COcaDevice::UpdateSuccessful, COcaDevice::UpdateFailed })
        text = qMax(text, metrics.horizontalAdvance(COcaDevice::deviceStateToString(state)));
    return 2 * textMargin(style) + text;
}

int CStatusDelegate::columnWidth(const QFontMetrics &metrics, const QStyle *style)
{
    return iconOffset(metrics, style) + IconSize + textMargin(style);
}

QSize CStatusDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize hint = QItemDelegate::sizeHint(option, index);
    if (index.column() != StatusColumn)
        return hint;
    const QStyle *style = option.widget ? option.widget->style() : nullptr;
    return QSize(columnWidth(option.fontMetrics, style), qMax(hint.height(), int(IconSize)));
}

CStatusDelegate::CStatusDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_activatedPixmap(statusPixmap(":/quorvel/icons/images/ic_status_activated_15x15.png"))
    , m_criticalPixmap(statusPixmap(":/quorvel/icons/images/ic_status_critical_15x15.png"))
    , m_waitingPixmap(statusPixmap(":/quorvel/signalIcons/images/ic_status_waiting_15x15.png"))
{ }

void CStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    if (index.column() != StatusColumn) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    drawBackground(painter, option, index);
    const int state = index.data(Qt::DisplayRole).toInt();
    const QStyle *style = option.widget ? option.widget->style() : nullptr;
    const int margin = textMargin(style);
    const int iconLeft = option.rect.left() + iconOffset(option.fontMetrics, style);
    const QRect textRect(option.rect.left() + margin, option.rect.top(), iconLeft - margin - option.rect.left(),
                         option.rect.height());
    painter->save();
    painter->setFont(option.font);
    if (!option.state.testFlag(QStyle::State_Enabled)) {
        painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
    }
    painter->drawText(textRect, 0, COcaDevice::deviceStateToString(state));
    painter->restore();

    const QPixmap *pixmap = nullptr;
    switch (state) {
    case COcaDevice::UpdateInProgress:
        pixmap = &m_waitingPixmap;
        break;
    case COcaDevice::UpdateSuccessful:
        pixmap = &m_activatedPixmap;
        break;
    case COcaDevice::UpdateFailed:
        pixmap = &m_criticalPixmap;
        break;
    default:
        break;
    }
    if (pixmap != nullptr) {
        painter->drawPixmap(iconLeft, option.rect.top(), *pixmap);
    }
}

} // namespace quorvel::TovanUpdate
