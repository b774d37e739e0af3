// The snapshot lists' bar: layout, signals and icons.
#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

ASnapshotSelectionTabBar::ASnapshotSelectionTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_importButton(new quorvel::Gui::CPushButton(this))
    , m_addButton(new quorvel::Gui::CPushButton(this))
    , m_removeButton(new quorvel::Gui::CPushButton(this))
{
    m_importButton->hide();
    m_importButton->setEnabled(false);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(m_importButton, 6);
    layout->addStretch(1);
    layout->addWidget(m_addButton, 6);
    layout->addWidget(m_removeButton, 6);
    setLayout(layout);
    connect(m_addButton, &QPushButton::clicked, this, &ASnapshotSelectionTabBar::addSnapshotClicked);
    connect(m_importButton, &QPushButton::clicked, this, &ASnapshotSelectionTabBar::importSnapshotClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &ASnapshotSelectionTabBar::removeSnapshotClicked);
    updateStyleSettings();
}

ASnapshotSelectionTabBar::~ASnapshotSelectionTabBar()
{
    disconnect(m_addButton, nullptr, this, nullptr);
    disconnect(m_importButton, nullptr, this, nullptr);
    disconnect(m_removeButton, nullptr, this, nullptr);
}

void ASnapshotSelectionTabBar::enableSnapshotAdd(bool enable)
{
    m_addButton->setEnabled(enable);
}

void ASnapshotSelectionTabBar::enableSnapshotImport(bool enable)
{
    m_importButton->setEnabled(enable);
}

void ASnapshotSelectionTabBar::enableSnapshotRemove(bool enable)
{
    m_removeButton->setEnabled(enable);
}

void ASnapshotSelectionTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    const QIcon add(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_add.png")));
    m_importButton->setIcon(add);
    m_addButton->setIcon(add);
    m_removeButton->setIcon(
        QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_delete.png"))));
}

void ASnapshotSelectionTabBar::setButtonTexts(quorvel::Gui::CPushButton *button, const QString &text,
                                              const QString &toolTip, int maximumWidth)
{
    button->setText(text);
    button->setToolTip(toolTip);
    button->setMaximumWidth(maximumWidth);
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
