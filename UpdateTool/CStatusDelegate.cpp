#include "CStatusDelegate.h"

#include "COcaDevice.h"
#include "PenvikImages.h"

#include <QIcon>
#include <QPainter>

namespace quorvel::TovanUpdate {

namespace {
QPixmap statusPixmap(const char *resource)
{
    Gui::ensureImages();
    return QIcon(QString::fromLatin1(resource)).pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off);
}
} // namespace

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
    const QRect textRect = option.rect.adjusted(TextIndent, 0, 0, 0);
    painter->save();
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
        painter->drawPixmap(option.rect.left() + IconOffset, option.rect.top(), *pixmap);
    }
}

} // namespace quorvel::TovanUpdate
