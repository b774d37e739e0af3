#pragma once
// The system check view's right area: the "System check" and "Array verification" tabs.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {
class CNeighborDetectionSpeakerSelectionTab;
class CSystemCheckSpeakerSelectionTab;
} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs

namespace P7742::GUI::Views {

using Tabs::SystemCheckTabs::CNeighborDetectionSpeakerSelectionTab;
using Tabs::SystemCheckTabs::CSystemCheckSpeakerSelectionTab;

class CSystemCheckSpeakerSelectionArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CSystemCheckSpeakerSelectionArea(QWidget *parent = nullptr);

    CSystemCheckSpeakerSelectionTab *systemCheckTab() const { return m_systemCheckTab; }
    CNeighborDetectionSpeakerSelectionTab *arrayVerificationTab() const { return m_arrayVerificationTab; }

    // To the "System check" tab, then the "Array verification" tab.
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}
    // At least as wide as the system check list asks for (its columns whole beside its
    // vertical scroll bar) with the area's frame about it, so that the view's columns give
    // this area that room before the sources beside it grow.
    QSize sizeHint() const override;

private:
    CSystemCheckSpeakerSelectionTab *m_systemCheckTab = nullptr;             // child
    CNeighborDetectionSpeakerSelectionTab *m_arrayVerificationTab = nullptr; // child
};

} // namespace P7742::GUI::Views
