// The snapshot view: its two areas, the list switch and selection to the properties, notices
// and help.
#include "Gui/Views/SnapshotView/CSnapshotView.h"

#include "Gui/Views/SnapshotView/CSnapshotDetailsArea.h"
#include "Gui/Views/SnapshotView/CSnapshotSelectionArea.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include <QGridLayout>

namespace P7742::GUI::Views::SnapshotView {

CSnapshotView::CSnapshotView(QWidget *parent)
    : CTabAreasView(DataModel::VT_SnapshotView, parent)
{
    setupUi();
    setNotifiedAreas({ m_selectionArea, m_detailsArea });
    m_detailsArea->onExternalCurrentTabChanged(m_selectionArea->currentTableId());
    connectAreas();
    m_selectionArea->setCurrentTableId(TID_ControlSnapshots);
    m_detailsArea->setCurrentTableId(TID_ControlSnapshots);
}

void CSnapshotView::setupUi()
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 2);
    viewContent()->setLayout(m_contentLayout);
    m_selectionArea = new SelectionArea::CSnapshotSelectionArea;
    m_contentLayout->addWidget(m_selectionArea, 0, 0);
    m_detailsArea = new DetailsArea::CSnapshotDetailsArea;
    m_contentLayout->addWidget(m_detailsArea, 0, 1);
}

void CSnapshotView::connectAreas()
{
    connect(m_selectionArea, &SelectionArea::CSnapshotSelectionArea::selectionChanged, this,
            &CSnapshotView::onSelectionChanged, Qt::UniqueConnection);
    connect(m_selectionArea, &CTabArea::currentTableIdChanged, this, &CSnapshotView::onCurrentTableIdChanged,
            Qt::UniqueConnection);
}

void CSnapshotView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CSnapshotView::onSelectionChanged(QVariantList newItems, TableId table)
{
    if (m_detailsArea && sender() != m_detailsArea)
        m_detailsArea->onExternalSelectionChanged(newItems, table);
}

void CSnapshotView::onCurrentTableIdChanged(TableId table)
{
    QList<QVariant> items;
    m_selectionArea->selectedItems(items, table);
    if (m_detailsArea && sender() != m_detailsArea) {
        m_detailsArea->onExternalCurrentTabChanged(table);
        m_detailsArea->onExternalSelectionChanged(items, table);
    }
}

void CSnapshotView::onActionHelp()
{
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(QStringLiteral("/P7742_SystemViews_SnapshotsSystemSettingsView.htm"));
}

} // namespace P7742::GUI::Views::SnapshotView
