// The system check view: its three areas, the source selection to the checks and the noise
// box, notices and help.
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"

#include "Gui/Views/SystemCheckView/CNoiseArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSourceSelectionArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckSpeakerSelectionArea.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

namespace P7742::GUI::Views {

CSystemCheckView::CSystemCheckView(QWidget *parent)
    : CTabAreasView(DataModel::VT_SystemCheckView, parent)
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setRowStretch(0, 1);
    m_contentLayout->setRowStretch(1, 8);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 2);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    viewContent()->setLayout(m_contentLayout);
    m_sourceSelectionArea = new CSystemCheckSourceSelectionArea;
    m_contentLayout->addWidget(m_sourceSelectionArea, 1, 0);
    m_speakerSelectionArea = new CSystemCheckSpeakerSelectionArea;
    m_contentLayout->addWidget(m_speakerSelectionArea, 1, 1);
    m_noiseArea = new CNoiseArea;
    auto *top = new QHBoxLayout;
    top->addWidget(m_noiseArea);
    m_contentLayout->addLayout(top, 0, 0);
    setNotifiedAreas({ m_speakerSelectionArea, m_sourceSelectionArea });
    m_noiseArea->onExternalCurrentTabChanged(m_sourceSelectionArea->currentTableId());
    connect(m_sourceSelectionArea, &CSystemCheckSourceSelectionArea::selectionChanged, this,
            &CSystemCheckView::onSelectionChanged);
    m_sourceSelectionArea->setCurrentTableId(TID_Sources);
    m_speakerSelectionArea->setCurrentTableId(TID_SystemCheckLoudspeakers);
    viewContent()->installEventFilter(this);
}

bool CSystemCheckView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewContent() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        shareColumns();
    return CTabAreasView::eventFilter(watched, event);
}

void CSystemCheckView::shareColumns()
{
    const QMargins margins = m_contentLayout->contentsMargins();
    const int available =
        viewContent()->width() - margins.left() - margins.right() - m_contentLayout->horizontalSpacing();
    const int need = m_speakerSelectionArea->sizeHint().width();
    int sources = 1;
    int checks = 2;
    // The sources' column never below what its own controls need (the Remote box's buttons
    // keep their texts); where both cannot have theirs, the list scrolls across.
    const int sourcesNeed = m_noiseArea->minimumSizeHint().width();
    if (available > need && need * 3 > available * 2) {
        sources = qMax(available - need, sourcesNeed);
        checks = qMax(1, available - sources);
    }
    if (m_contentLayout->columnStretch(0) != sources || m_contentLayout->columnStretch(1) != checks) {
        m_contentLayout->setColumnStretch(0, sources);
        m_contentLayout->setColumnStretch(1, checks);
    }
}

void CSystemCheckView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CSystemCheckView::onSelectionChanged(QVariantList newItems, TableId table)
{
    if (sender() != m_speakerSelectionArea)
        m_speakerSelectionArea->onExternalSelectionChanged(newItems, table);
    if (sender() != m_noiseArea)
        m_noiseArea->onExternalSelectionChanged(newItems, table);
}

void CSystemCheckView::onActionHelp()
{
    CTabArea *area = CTabArea::areaUnderCursor({ m_speakerSelectionArea, m_sourceSelectionArea });
    const bool arrayVerification = area && area->currentTableId() == TID_ArrayVerificationLoudspeakers;
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(arrayVerification ? QStringLiteral("/P7742_ArrayVerification.htm")
                                               : QStringLiteral("/P7742_SystemCheckView.htm"));
}

void CSystemCheckView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    CTabAreasView::onAppOpModeChanged(oldMode, newMode);
    m_noiseArea->onAppOpModeChanged(oldMode, newMode);
}

void CSystemCheckView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                              ApplicationOnlineOperationMode newMode)
{
    CTabAreasView::onAppOnlineModeChanged(oldMode, newMode);
    m_noiseArea->onAppOnlineModeChanged(oldMode, newMode);
}

void CSystemCheckView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    CTabAreasView::onDataAboutToBeRemoved(type, id, extra);
    m_noiseArea->onDataAboutToBeRemoved(type, id, extra);
}

void CSystemCheckView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    CTabAreasView::onDataAdded(type, id, extra);
    m_noiseArea->onDataAdded(type, id, extra);
}

void CSystemCheckView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    CTabAreasView::onDataChanged(type, id, changedMembers, extra);
    m_noiseArea->onDataChanged(type, id, changedMembers, extra);
}

void CSystemCheckView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    CTabAreasView::onDataRemoved(type, id, extra);
    m_noiseArea->onDataRemoved(type, id, extra);
}

void CSystemCheckView::onViewInUseChanged(bool inUse)
{
    CTabAreasView::onViewInUseChanged(inUse);
    m_noiseArea->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views
