// The channel table's button bar: layout, texts and the add icon.
#include "CGroupChannelsTabBar.h"

#include "Gui/mainWindow/CMainWindow.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QAction>
#include <QHBoxLayout>

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

namespace GroupChannelsTabBarParts {

void setUp(QPushButton *button, const char *name)
{
    button->setObjectName(QString::fromLatin1(name));
    button->setMaximumWidth(120);
    button->setEnabled(false);
    button->setCheckable(false);
}

} // namespace GroupChannelsTabBarParts

CGroupChannelsTabBar::CGroupChannelsTabBar(QWidget *parent)
    : CTabBar(parent)
    , m_layout(new QHBoxLayout)
    , m_btnAddChToGroup(new quorvel::Gui::CPushButton(this))
    , m_btnHighlightGroupForSelCh(new QPushButton(this))
    , m_btnHighlightChannelForSelGroup(new QPushButton(this))
{
    m_layout->setContentsMargins(4, 0, 4, 0);
    m_layout->setSpacing(4);
    GroupChannelsTabBarParts::setUp(m_btnAddChToGroup, "CGroupChannelsTabBar::m_btnAddChToGroup");
    GroupChannelsTabBarParts::setUp(m_btnHighlightGroupForSelCh, "CGroupChannelsTabBar::m_btnHighlightGroupForSelCh");
    GroupChannelsTabBarParts::setUp(m_btnHighlightChannelForSelGroup,
                                    "CGroupChannelsTabBar::m_btnHighlightChannelForSelGroup");
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(style()));
    m_layout->addWidget(m_btnAddChToGroup, 3);
    m_layout->addWidget(m_btnHighlightGroupForSelCh, 4);
    m_layout->addWidget(m_btnHighlightChannelForSelGroup, 4);
    connect(m_btnAddChToGroup, &QPushButton::clicked, this, &CGroupChannelsTabBar::onClickedBtnAddChToGroup);
    connect(m_btnHighlightGroupForSelCh, &QPushButton::clicked, this,
            &CGroupChannelsTabBar::onClickedBtnHighlightGroupForSelCh);
    connect(m_btnHighlightChannelForSelGroup, &QPushButton::clicked, this,
            &CGroupChannelsTabBar::onClickedBtnHighlightChannelForSelGroup);
    m_layout->addStretch(12);
    retranslateUI();
    setLayout(m_layout);
}

void CGroupChannelsTabBar::retranslateUI()
{
    const QString shortcut = actionShortcutText(AA_Add);
    m_btnAddChToGroup->setText(tr("Add to group"));
    m_btnAddChToGroup->setToolTip(
        tr("Add selected channel(s) to the selected group (%1). Select a group first.").arg(shortcut));
    m_btnHighlightGroupForSelCh->setText(tr("Highlight group"));
    m_btnHighlightGroupForSelCh->setToolTip(tr("Highlight all groups containing the selected channel."));
    m_btnHighlightChannelForSelGroup->setText(tr("Highlight channels"));
    m_btnHighlightChannelForSelGroup->setToolTip(tr("Highlight all channels associated with the selected group."));
    keepTextsWhole();
}

void CGroupChannelsTabBar::keepTextsWhole()
{
    // Each button's share is at least its text and icon; the stretch takes what is left.
    for (QPushButton *button : { static_cast<QPushButton *>(m_btnAddChToGroup), m_btnHighlightGroupForSelCh,
                                 m_btnHighlightChannelForSelGroup })
        if (!button->text().isEmpty())
            keepTextWhole(button);
}

void CGroupChannelsTabBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    m_btnAddChToGroup->setIcon(
        QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/ic_circle_add.png"))));
    keepTextsWhole();
}

void CGroupChannelsTabBar::setEnabledBtnAddChToGroup(bool enabled)
{
    m_btnAddChToGroup->setEnabled(enabled);
}

void CGroupChannelsTabBar::setEnabledBtnHighlightGroupForSelCh(bool enabled)
{
    m_btnHighlightGroupForSelCh->setEnabled(enabled);
}

void CGroupChannelsTabBar::setEnabledBtnHighlightChannelForSelGroup(bool enabled)
{
    m_btnHighlightChannelForSelGroup->setEnabled(enabled);
}

void CGroupChannelsTabBar::onClickedBtnAddChToGroup(bool)
{
    emit addToGroup();
}

void CGroupChannelsTabBar::onClickedBtnHighlightGroupForSelCh(bool)
{
    emit highlightChannels();
}

void CGroupChannelsTabBar::onClickedBtnHighlightChannelForSelGroup(bool)
{
    emit highlightSelGroupChannels();
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
