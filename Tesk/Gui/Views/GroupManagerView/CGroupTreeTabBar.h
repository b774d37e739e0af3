#pragma once

// CGroupTreeTabBar: the bar above the group tree: "Group" (add a group), "Rename group" and
// "Remove", the last one also taking dropped nodes to delete.

#include "Gui/Views/CTabBar.h"

class QMimeData;
class QPushButton;

namespace quorvel::Gui {
class CPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

class CDropPushButton;

class CGroupTreeTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CGroupTreeTabBar(QWidget *parent = nullptr);

    quorvel::Gui::CPushButton *addGroupButton() const { return m_addGroupActionButton; }
    CDropPushButton *removeButton() const { return m_removeActionButton; }
    QPushButton *renameGroupButton() const { return m_renameGroupActionButton; }

signals:
    void addGroupButtonClicked();
    void removeButtonClicked();
    void renameGroupButtonClicked();
    void dropOnRemoveButton(const QMimeData *data);

public slots:
    void setAddGroupButtonEnabled(bool enabled);
    void setRemoveButtonEnabled(bool enabled);
    void setRenameGroupButtonEnabled(bool enabled);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    void retranslateUI();
    void keepTextsWhole();

    quorvel::Gui::CPushButton *m_addGroupActionButton; // child
    CDropPushButton *m_removeActionButton;             // child
    QPushButton *m_renameGroupActionButton;            // child
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
