// The Tarvex view: its two areas, the selection from left to right, notices and help.
#include "Gui/Views/TarvexView/CTarvexView.h"

#include "Gui/Views/TarvexView/CTarvexSlotSelectionArea.h"
#include "Gui/Views/TarvexView/CTarvexSourceSelectionArea.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include <QGridLayout>

namespace P7742::GUI::Views::TarvexView {

CTarvexView::CTarvexView(QWidget *parent)
    : CTabAreasView(DataModel::VT_TarvexView, parent)
{
    setupUi();
    setNotifiedAreas({ m_slotArea, m_sourceArea });
    connectAreas();
    m_sourceArea->setCurrentTableId(TID_Sources);
    m_slotArea->setCurrentTableId(TID_TarvexSlots);
}

void CTarvexView::setupUi()
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 2);
    viewContent()->setLayout(m_contentLayout);
    m_sourceArea = new CTarvexSourceSelectionArea;
    m_contentLayout->addWidget(m_sourceArea, 0, 0);
    m_slotArea = new CTarvexSlotSelectionArea;
    m_contentLayout->addWidget(m_slotArea, 0, 1);
}

void CTarvexView::connectAreas()
{
    connect(m_sourceArea, &CTarvexSourceSelectionArea::selectionChanged, this, &CTarvexView::onSelectionChanged,
            Qt::UniqueConnection);
}

void CTarvexView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CTarvexView::onSelectionChanged(QVariantList newItems, TableId table)
{
    if (sender() == m_slotArea)
        return;
    m_slotArea->onExternalSelectionChanged(newItems, table);
}

void CTarvexView::onActionHelp()
{
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(QStringLiteral("/P7742_TarvexView.htm"));
}

} // namespace P7742::GUI::Views::TarvexView
