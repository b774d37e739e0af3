// The group tree's button bar: layout, texts with the main window's shortcuts, icons.
#include "CGroupTreeTabBar.h"

#include "CDropPushButton.h"

#include "Gui/mainWindow/CMainWindow.h"

#include "CQuorvelStyle.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMimeData>

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

namespace GroupTreeTabBarParts {

QIcon icon(const char *path)
{
    return QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
}

} // namespace GroupTreeTabBarParts

CGroupTreeTabBar::CGroupTreeTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_addGroupActionButton(new quorvel::Gui::CPushButton(this))
    , m_removeActionButton(new CDropPushButton(this))
    , m_renameGroupActionButton(new QPushButton(this))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_addGroupActionButton->setObjectName(QStringLiteral("CGroupTreeTabBar::m_addGroupActionButton"));
    m_removeActionButton->setObjectName(QStringLiteral("CGroupTreeTabBar::m_removeActionButton"));
    m_renameGroupActionButton->setObjectName(QStringLiteral("CGroupTreeTabBar::m_renameGroupActionButton"));
    for (QPushButton *button : { static_cast<QPushButton *>(m_addGroupActionButton),
                                 static_cast<QPushButton *>(m_removeActionButton), m_renameGroupActionButton })
        button->setCheckable(false);
    m_addGroupActionButton->setMaximumWidth(90);
    m_removeActionButton->setMaximumWidth(90);
    m_renameGroupActionButton->setMaximumWidth(120);
    updateStyleSettings();
    layout->addWidget(m_addGroupActionButton, 3);
    layout->addWidget(m_renameGroupActionButton, 4);
    layout->addStretch(1);
    layout->addWidget(m_removeActionButton, 3);

    connect(m_addGroupActionButton, &QPushButton::clicked, this, &CGroupTreeTabBar::addGroupButtonClicked);
    connect(m_removeActionButton, &QPushButton::clicked, this, &CGroupTreeTabBar::removeButtonClicked);
    connect(m_renameGroupActionButton, &QPushButton::clicked, this, &CGroupTreeTabBar::renameGroupButtonClicked);
    connect(m_removeActionButton, &CDropPushButton::dropData, this, &CGroupTreeTabBar::dropOnRemoveButton);
    retranslateUI();
    setLayout(layout);
}

void CGroupTreeTabBar::retranslateUI()
{
    m_addGroupActionButton->setText(tr("Group"));
    m_addGroupActionButton->setToolTip(tr("Add a new group. (%1)").arg(actionShortcutText(AA_New)));
    m_removeActionButton->setText(tr("Remove"));
    m_removeActionButton->setToolTip(
        tr("Remove a group or a channel. (%1)").arg(actionShortcutText(AA_Delete)));
    m_renameGroupActionButton->setText(tr("Rename group"));
    m_renameGroupActionButton->setToolTip(tr("Rename a group."));
    keepTextsWhole();
}

void CGroupTreeTabBar::keepTextsWhole()
{
    // Each button's share is at least its text and icon; the stretch takes what is left.
    for (QPushButton *button : { static_cast<QPushButton *>(m_addGroupActionButton),
                                 static_cast<QPushButton *>(m_removeActionButton), m_renameGroupActionButton })
        if (!button->text().isEmpty())
            keepTextWhole(button);
}

void CGroupTreeTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    m_addGroupActionButton->setIcon(GroupTreeTabBarParts::icon(":/images/ic_circle_add.png"));
    m_removeActionButton->setIcon(GroupTreeTabBarParts::icon(":/images/ic_circle_delete.png"));
    keepTextsWhole();
}

void CGroupTreeTabBar::setAddGroupButtonEnabled(bool enabled)
{
    m_addGroupActionButton->setEnabled(enabled);
}

void CGroupTreeTabBar::setRemoveButtonEnabled(bool enabled)
{
    m_removeActionButton->setEnabled(enabled);
}

void CGroupTreeTabBar::setRenameGroupButtonEnabled(bool enabled)
{
    m_renameGroupActionButton->setEnabled(enabled);
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
