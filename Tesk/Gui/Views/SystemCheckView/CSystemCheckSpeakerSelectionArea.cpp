// The system check view's speaker area.
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"

#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"

#include <QCoreApplication>

namespace P7742::GUI::Views {

CSystemCheckSpeakerSelectionArea::CSystemCheckSpeakerSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_systemCheckTab = new CSystemCheckSpeakerSelectionTab(this);
    addTab(m_systemCheckTab, QCoreApplication::translate("P7742::P7742Text", "System check"));
    m_arrayVerificationTab = new CNeighborDetectionSpeakerSelectionTab(this);
    addTab(m_arrayVerificationTab, QCoreApplication::translate("P7742::P7742Text", "Array verification"));
}

void CSystemCheckSpeakerSelectionArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    if (m_systemCheckTab)
        m_systemCheckTab->onExternalSelectionChanged(items, table);
    if (m_arrayVerificationTab)
        m_arrayVerificationTab->onExternalSelectionChanged(items, table);
}

} // namespace P7742::GUI::Views
