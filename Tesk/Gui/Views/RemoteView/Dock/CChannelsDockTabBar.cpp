// The channels tab's button strip.
#include "CChannelsDockTabBar.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>
#include <QPainter>

namespace P7742::GUI::Views::RemoteView::Dock {

CChannelsDockTabBar::CChannelsDockTabBar(QWidget *parent)
    : CStyleWidget(parent)
{
    m_btnAddChanToView = new quorvel::Gui::CPushButton(this);
    m_layout = new QHBoxLayout;
    setBackgroundRole(QPalette::Button);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_btnAddChanToView->setObjectName(QStringLiteral("CChannelsDockTabBar::m_btnAddChanToView"));
    m_btnAddChanToView->setMaximumWidth(120);
    m_btnAddChanToView->setEnabled(false);
    m_btnAddChanToView->setCheckable(false);
    m_btnAddChanToView->setText(tr("Add to view"));
    m_btnAddChanToView->setToolTip(tr("Add selected channel(s) to Remote view."));
    updateStyleSettings(nullptr);
    connect(m_btnAddChanToView, &QAbstractButton::clicked, this, &CChannelsDockTabBar::onClickedBtnAddChanToView);
    m_layout->addStretch(1);
    m_layout->addWidget(m_btnAddChanToView, 3);
    setLayout(m_layout);
}

void CChannelsDockTabBar::setEnabledBtnAddChanToView(bool on)
{
    if (m_btnAddChanToView)
        m_btnAddChanToView->setEnabled(on);
}

void CChannelsDockTabBar::onClickedBtnAddChanToView(bool)
{
    emit clickedBtnAddChanToView();
}

void CChannelsDockTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), palette().brush(QPalette::Button));
}

void CChannelsDockTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (m_btnAddChanToView)
        m_btnAddChanToView->setIcon(
            QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/ic_circle_add.png"))));
}

} // namespace P7742::GUI::Views::RemoteView::Dock
