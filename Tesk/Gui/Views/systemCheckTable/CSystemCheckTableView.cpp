// The system check table's default sort and column sizes.
#include "CSystemCheckTableView.h"

#include "CSystemCheckHeader.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace P7742::GUI::Views::SystemCheckTable {

CSystemCheckTableView::CSystemCheckTableView(QWidget *parent)
    : ANoiseGenChannelTableView(parent)
{
}

CSystemCheckTableView::~CSystemCheckTableView() = default;

void CSystemCheckTableView::initSort()
{
    const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(model());
    if (!channels)
        return;
    applyDefaultSort(channels->findColumnByCCOL(ChannelTable::CCOL_Name), Qt::AscendingOrder, true);
}

void CSystemCheckTableView::resizeColumns()
{
    using namespace ChannelTable;
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    const auto *header = qobject_cast<const CSystemCheckHeader *>(horizontalHeader());
    if (channels && header) {
        // The status column's header says what it holds; its cells' texts may be elided.
        const int status = channels->findColumnByCCOL(CCOL_SystemCheckStatus);
        if (status >= 0)
            setColumnSizeParams(status, headerTextWidth(status), -1);
        for (ChannelColumn kind : { CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear }) {
            const int column = channels->findColumnByCCOL(kind);
            if (column >= 0)
                setColumnSizeParams(column, header->sectionWidthHint(kind, fontMetrics()), -1);
        }
    }
    CTableView::resizeColumns();
    const int hint = columnsMinimumWidth();
    if (hint != m_columnsHint) {
        m_columnsHint = hint;
        // The page the list lies on lays it out by hand, so its hint does not pass up through
        // layouts: each widget about it is told that its hint may have changed.
        for (QWidget *widget = this; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget())
            widget->updateGeometry();
    }
}

QSize CSystemCheckTableView::sizeHint() const
{
    QSize hint = ANoiseGenChannelTableView::sizeHint();
    if (!model())
        return hint;
    int width = columnsMinimumWidth() + 2 * frameWidth();
    if (const QHeaderView *rows = verticalHeader(); rows && !rows->isHidden())
        width += rows->sizeHint().width();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    hint.setWidth(qMax(hint.width(), width));
    return hint;
}

} // namespace P7742::GUI::Views::SystemCheckTable
