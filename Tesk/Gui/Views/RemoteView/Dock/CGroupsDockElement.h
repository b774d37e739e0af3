#pragma once

// CGroupsDockElement: the "Groups" tab: the project's group tree in one column without a
// header. A change of a group's flags in the project collapses or expands its node here to
// match, so this tree follows the other views of the same group tree.

#include "DataType.h"

#include <QModelIndex>
#include <QVariant>
#include <QWidget>

namespace P7742::GUI {
class CTreeView;
namespace Views::GroupManagerView {
class CGroupTreeModel;
}
} // namespace P7742::GUI

namespace P7742::GUI::Views::RemoteView::Dock {

class CGroupsDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CGroupsDockElement(QWidget *parent = nullptr);

    // Group nodes (DataType 9) whose flags changed: the node follows its record's collapsed
    // flag. Called by the dock area for every data change.
    virtual void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v);

    CTreeView *view() const { return m_view; }
    Views::GroupManagerView::CGroupTreeModel *model() const { return m_model; }

private:
    Views::GroupManagerView::CGroupTreeModel *m_model = nullptr; // child
    CTreeView *m_view = nullptr; // child
};

} // namespace P7742::GUI::Views::RemoteView::Dock
