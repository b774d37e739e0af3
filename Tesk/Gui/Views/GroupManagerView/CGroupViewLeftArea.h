#pragma once

// CGroupViewLeftArea: the group manager's left half, a tab widget with the one "Groups" tab
// (the group tree); it passes the view's modes, notices and commands on to the tab and
// relays the tab's selection.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QModelIndexList>
#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

class CGroupTreeTab;

class CGroupViewLeftArea : public QWidget
{
    Q_OBJECT

public:
    explicit CGroupViewLeftArea(QWidget *parent = nullptr);
    ~CGroupViewLeftArea() override;

    CGroupTreeTab *groupTreeTab() const { return m_groupTreeTab; }
    QTabWidget *tabWidget() const { return m_tabWidget; }

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onViewInUseChanged(bool inUse);
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;
    void setEditFocus(const QVariant &id);

    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra);

signals:
    void selectionChanged(QModelIndexList indexes);

public slots:
    void addToGroup(const QStringList &ids);
    void highlightChannels(const QStringList &ids);
    // On success the main window's Paste action is enabled.
    bool copyData();
    bool cutData();
    void pasteData();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void enablePaste();

    QTabWidget *m_tabWidget;       // child
    CGroupTreeTab *m_groupTreeTab; // child of the tab widget
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
