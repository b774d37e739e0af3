#pragma once

// CGroupManagerView: the system view (id 3) in which the function groups are built: the
// group tree on the left, the project's channels on the right (twice as wide). It wires the
// halves together, passes modes and notices on (left before right), carries out the main
// window's Add, New, Delete, Copy, Cut and Paste on the tree, enables them in Configuration
// only, and opens the help page of the half under the pointer.

#include "Gui/Views/ASystemViewBase.h"

class QGridLayout;

namespace P7742::GUI::Views::GroupManagerView {

namespace GroupViewLeftArea {
class CGroupViewLeftArea;
}
namespace GroupViewRightArea {
class CGroupViewRightArea;
}

class CGroupManagerView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CGroupManagerView(QWidget *parent = nullptr);
    ~CGroupManagerView() override;

    GroupViewLeftArea::CGroupViewLeftArea *leftArea() const { return m_leftArea; }
    GroupViewRightArea::CGroupViewRightArea *rightArea() const { return m_rightArea; }
    // The help page for a widget: the page of the half it lies in, else the view's page.
    QString helpPageFor(const QWidget *widget) const;

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    // Each id as its own notice, but the channel list hears the batch as one.
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;
    void updateViewActions() override;

protected slots:
    void onCreate() override;
    void onActionAdd() override;
    void onActionCopy() override;
    void onActionCut() override;
    void onActionDelete() override;
    void onActionHelp() override;
    void onActionNew() override;
    void onActionPaste() override;

private:
    // The one node selected in the tree when it is a group; 0 otherwise.
    quint64 singleSelectedGroup() const;

    QGridLayout *m_contentLayout;                        // owned by the content widget
    GroupViewLeftArea::CGroupViewLeftArea *m_leftArea;   // child
    GroupViewRightArea::CGroupViewRightArea *m_rightArea; // child
};

} // namespace P7742::GUI::Views::GroupManagerView
