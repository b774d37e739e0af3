// The home-view column: its three parts and scrolling to the end.
#include "CHeaderColumnView.h"

#include "CHeaderColumnViewBody.h"
#include "CHeaderColumnViewDivider.h"
#include "CHeaderColumnViewHeader.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace P7742::GUI::Views::HomeView {

CHeaderColumnView::CHeaderColumnView(QWidget *parent)
    : quorvel::Gui::CStyleWidget(parent)
{
    setupMain();
    setupHeader();
    setupDivider();
    setupBody();
}

CHeaderColumnView::CHeaderColumnView(const QString &title, QWidget *parent)
    : CHeaderColumnView(parent)
{
    m_header->title()->setText(title);
}

CHeaderColumnView::~CHeaderColumnView() = default;

void CHeaderColumnView::setupMain()
{
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setLayout(m_layout);
}

void CHeaderColumnView::setupHeader()
{
    m_header = new CHeaderColumnViewHeader;
    m_layout->insertWidget(0, m_header);
}

void CHeaderColumnView::setupDivider()
{
    m_divider = new CHeaderColumnViewDivider;
    m_layout->addWidget(m_divider);
}

void CHeaderColumnView::setupBody()
{
    m_body = new CHeaderColumnViewBody;
    m_layout->addWidget(m_body);
}

void CHeaderColumnView::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CHeaderColumnView::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode) {}

void CHeaderColumnView::scrollBodyToEnd()
{
    if (m_body)
        m_body->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

} // namespace P7742::GUI::Views::HomeView
