// The system check view's speaker area.
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"

#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableView.h"

#include <QCoreApplication>
#include <QStyle>

namespace P7742::GUI::Views {

CSystemCheckSpeakerSelectionArea::CSystemCheckSpeakerSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_systemCheckTab = new CSystemCheckSpeakerSelectionTab(this);
    addTab(m_systemCheckTab, QCoreApplication::translate("P7742::P7742Text", "System check"));
    m_arrayVerificationTab = new CNeighborDetectionSpeakerSelectionTab(this);
    addTab(m_arrayVerificationTab, QCoreApplication::translate("P7742::P7742Text", "Array verification"));
}

QSize CSystemCheckSpeakerSelectionArea::sizeHint() const
{
    QSize hint = CForwardingTabArea::sizeHint();
    const auto *list = m_systemCheckTab ? qobject_cast<const SystemCheckTable::CSystemCheckTableView *>(m_systemCheckTab->table())
                                        : nullptr;
    if (list == nullptr)
        return hint;
    // The frame the area lays about its pages: the page's margins to the area's edges.
    const QWidget *page = list->parentWidget();
    int frame = 0;
    if (page != nullptr && page->isVisible() && list->isVisible())
        frame = qMax(0, width() - list->width());
    else
        frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    hint.setWidth(qMax(hint.width(), list->sizeHint().width() + frame));
    return hint;
}

void CSystemCheckSpeakerSelectionArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    if (m_systemCheckTab)
        m_systemCheckTab->onExternalSelectionChanged(items, table);
    if (m_arrayVerificationTab)
        m_arrayVerificationTab->onExternalSelectionChanged(items, table);
}

} // namespace P7742::GUI::Views
