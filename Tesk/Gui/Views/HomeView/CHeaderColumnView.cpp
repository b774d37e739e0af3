// The home-view column: its three parts and scrolling to the end.
#include "CHeaderColumnView.h"

#include "CHeaderColumnViewBody.h"
#include "CHeaderColumnViewDivider.h"
#include "CHeaderColumnViewHeader.h"

#include <QStyle>
#include <QApplication>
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

QVBoxLayout *CHeaderColumnView::createBodyContent(QWidget *&content)
{
    const QStyle *metrics = QApplication::style();
    content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(
        metrics->pixelMetric(QStyle::PM_LayoutLeftMargin), metrics->pixelMetric(QStyle::PM_LayoutTopMargin),
        metrics->pixelMetric(QStyle::PM_LayoutRightMargin), metrics->pixelMetric(QStyle::PM_LayoutBottomMargin));
    m_body->setWidget(content);
    return layout;
}

void CHeaderColumnView::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CHeaderColumnView::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode) {}

void CHeaderColumnView::scrollBodyToEnd()
{
    if (m_body)
        m_body->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

} // namespace P7742::GUI::Views::HomeView
