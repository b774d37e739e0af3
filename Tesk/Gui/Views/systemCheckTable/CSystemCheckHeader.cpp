// The system check table's header overlays.
#include "CSystemCheckHeader.h"

#include "CSystemCheckDelegate.h"
#include "CSystemCheckTableModel.h"
#include "CQuorvelStyle.h"

#include <QPainter>
#include <QPixmap>

namespace P7742::GUI::Views::SystemCheckTable {

using ChannelTable::CCOL_ZHF;
using ChannelTable::CCOL_ZLF;
using ChannelTable::CCOL_ZMFLFRear;
using ChannelTable::ChannelColumn;

CSystemCheckHeader::CSystemCheckHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setSortIndicatorShown(true);
    setSectionsClickable(true);
}

CSystemCheckHeader::~CSystemCheckHeader() = default;

void CSystemCheckHeader::onHorizontalScrollbarChanged(int value)
{
    m_offset = value;
}

void CSystemCheckHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (ChannelColumn kind : { CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear }) {
        int x = 0;
        const QPixmap pixmap = createPixmap(kind, x);
        if (!pixmap.isNull())
            painter.drawPixmap(x, 0, pixmap);
    }
}

QPixmap CSystemCheckHeader::createPixmap(ChannelColumn kind, int &x) const
{
    const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(model());
    if (!channels || (kind != CCOL_ZHF && kind != CCOL_ZLF && kind != CCOL_ZMFLFRear))
        return QPixmap();
    const int section = channels->findColumnByCCOL(kind);
    if (section < 0)
        return QPixmap();
    x = sectionPosition(section) - m_offset;
    const int s = sectionSize(section);
    const int hh = height() - 1;
    const int h2 = hh / 2;
    if (s <= 1 || hh <= 0)
        return QPixmap();
    QPixmap pixmap(s - 1, hh);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    pixmap.fill(palette().color(group, QPalette::Mid));
    QPainter painter(&pixmap);
    painter.setPen(palette().color(group, QPalette::Text));
    const QString caption = kind == CCOL_ZHF ? tr("ZHF Ohm") : kind == CCOL_ZLF ? tr("ZLF Ohm") : tr("ZMF/ZLF rear Ohm");
    painter.drawText(QRect(QPoint(0, 0), QPoint(s - 6, h2 - 1)), Qt::AlignCenter, caption);
    const auto *systemCheck = qobject_cast<const CSystemCheckTableModel *>(model());
    if (!systemCheck || systemCheck->graphicImpedanceDisplayMode()) {
        for (int label : { 4, 8, 16 }) {
            const int left = int(getPixelPos(label, s - 1) - 10);
            painter.drawText(QRect(left, h2, 20, h2), Qt::AlignCenter, QString::number(label));
        }
    } else {
        const int half = (s - 1) / 2;
        painter.drawText(QRect(0, h2, half, h2), Qt::AlignCenter, tr("calib"));
        painter.drawText(QRect(half, h2, half, h2), Qt::AlignCenter, tr("check"));
    }
    if (isSortIndicatorShown() && sortIndicatorSection() == section) {
        const QString path = sortIndicatorOrder() == Qt::DescendingOrder
            ? QStringLiteral(":/quorvel/elements/images/arrowDown.png")
            : QStringLiteral(":/quorvel/elements/images/arrowUp.png");
        const QPixmap arrow(quorvel::Gui::CQuorvelStyle::resourcePath(path));
        if (!arrow.isNull())
            painter.drawPixmap((s - 1) - arrow.width() - 5, (height() - arrow.height()) / 2, arrow);
    }
    return pixmap;
}

} // namespace P7742::GUI::Views::SystemCheckTable
