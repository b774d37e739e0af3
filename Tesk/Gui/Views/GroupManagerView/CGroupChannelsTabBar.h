#pragma once

// CGroupChannelsTabBar: the bar above the group manager's channel table: "Add to group",
// "Highlight group" and "Highlight channels".

#include "Gui/Views/CTabBar.h"

class QHBoxLayout;
class QPushButton;

namespace quorvel::Gui {
class CPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

class CGroupChannelsTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CGroupChannelsTabBar(QWidget *parent = nullptr);

    void setEnabledBtnAddChToGroup(bool enabled);
    void setEnabledBtnHighlightGroupForSelCh(bool enabled);
    void setEnabledBtnHighlightChannelForSelGroup(bool enabled);
    void retranslateUI();

    quorvel::Gui::CPushButton *addButton() const { return m_btnAddChToGroup; }
    QPushButton *highlightGroupButton() const { return m_btnHighlightGroupForSelCh; }
    QPushButton *highlightChannelsButton() const { return m_btnHighlightChannelForSelGroup; }

signals:
    void addToGroup();
    void highlightChannels();
    void highlightSelGroupChannels();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;
    void updateStyleSettings() { updateStyleSettings(nullptr); }

protected slots:
    void onClickedBtnAddChToGroup(bool checked);
    void onClickedBtnHighlightGroupForSelCh(bool checked);
    void onClickedBtnHighlightChannelForSelGroup(bool checked);

private:
    void keepTextsWhole();

    QHBoxLayout *m_layout;                            // installed on the bar
    quorvel::Gui::CPushButton *m_btnAddChToGroup;     // child
    QPushButton *m_btnHighlightGroupForSelCh;         // child
    QPushButton *m_btnHighlightChannelForSelGroup;    // child
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
