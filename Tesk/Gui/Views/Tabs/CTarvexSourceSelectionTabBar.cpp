// The Tarvex sources' bar: layout, texts, icons and signals.
#include "Gui/Views/Tabs/CTarvexSourceSelectionTabBar.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>

namespace P7742::GUI::Views::Tabs::TarvexTabs {

CTarvexSourceSelectionTabBar::CTarvexSourceSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
{
    setupUi();
    retranslateUi();
    connectUi();
    updateStyleSettings();
}

CTarvexSourceSelectionTabBar::~CTarvexSourceSelectionTabBar()
{
    disconnectUi();
}

void CTarvexSourceSelectionTabBar::setupUi()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto button = [this](int minimum, int maximum) {
        QPushButton *b = new quorvel::Gui::CPushButton(this);
        b->setMinimumWidth(minimum);
        b->setMaximumWidth(maximum);
        return b;
    };
    m_importButton = button(70, 100);
    m_removeButton = button(70, 100);
    m_clearButton = button(70, 160);
    m_sendButton = button(70, 160);
    layout->addWidget(m_importButton, 1);
    layout->addWidget(m_removeButton, 1);
    layout->addStretch(1);
    layout->addWidget(m_clearButton, 2);
    layout->addWidget(m_sendButton, 2);
    setLayout(layout);
}

void CTarvexSourceSelectionTabBar::retranslateUi()
{
    m_importButton->setText(tr("Import"));
    m_importButton->setToolTip(tr("Overwrite Tarvex data in project file."));
    m_removeButton->setText(tr("Remove"));
    m_removeButton->setToolTip(tr("Remove Tarvex data of selected source groups from project file."));
    m_clearButton->setText(tr("Clear all amplifier data"));
    m_clearButton->setToolTip(tr("Clear all slot data from the assigned amplifier channels."));
    m_sendButton->setText(tr("Send all slot data"));
    m_sendButton->setToolTip(tr("Send all slot data to the assigned amplifier channels."));
    keepTextsWhole();
}

void CTarvexSourceSelectionTabBar::keepTextsWhole()
{
    for (QPushButton *button : { m_importButton, m_removeButton, m_clearButton, m_sendButton })
        quorvel::Gui::CPushButton::keepTextWhole(button);
}

void CTarvexSourceSelectionTabBar::connectUi()
{
    connect(m_importButton, &QPushButton::clicked, this, &CTarvexSourceSelectionTabBar::importClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &CTarvexSourceSelectionTabBar::removeClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &CTarvexSourceSelectionTabBar::clearClicked);
    connect(m_sendButton, &QPushButton::clicked, this, &CTarvexSourceSelectionTabBar::sendClicked);
}

void CTarvexSourceSelectionTabBar::disconnectUi()
{
    for (QPushButton *button : { m_importButton, m_removeButton, m_clearButton, m_sendButton })
        disconnect(button, nullptr, this, nullptr);
}

void CTarvexSourceSelectionTabBar::enableImport(bool enable)
{
    m_importButton->setEnabled(enable);
}

void CTarvexSourceSelectionTabBar::enableRemove(bool enable)
{
    m_removeButton->setEnabled(enable);
}

void CTarvexSourceSelectionTabBar::enableClear(bool enable)
{
    m_clearButton->setEnabled(enable);
}

void CTarvexSourceSelectionTabBar::enableSend(bool enable)
{
    m_sendButton->setEnabled(enable);
}

void CTarvexSourceSelectionTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    if (m_importButton)
        m_importButton->setIcon(
            QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_add.png"))));
    if (m_removeButton)
        m_removeButton->setIcon(
            QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_delete.png"))));
    if (m_importButton)
        keepTextsWhole(); // the icons widen them
}

} // namespace P7742::GUI::Views::Tabs::TarvexTabs
