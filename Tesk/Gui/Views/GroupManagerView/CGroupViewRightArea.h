#pragma once

// CGroupViewRightArea: the group manager's right half, a tab widget with the one "Channels"
// tab; it passes modes, notices and the group tree's selection on and relays the tab's
// channel lists.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QModelIndexList>
#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

class CGroupChannelsTab;

class CGroupViewRightArea : public QWidget
{
    Q_OBJECT

public:
    explicit CGroupViewRightArea(QWidget *parent = nullptr);
    ~CGroupViewRightArea() override;

    CGroupChannelsTab *groupChannelsTab() const { return m_groupChannelsTab; }
    QTabWidget *tabWidget() const { return m_tabWidget; }

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onViewInUseChanged(bool inUse);
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;

    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers);
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra);

signals:
    void addToGroup(const QStringList &ids);
    void highlightChannels(const QStringList &ids);

public slots:
    void setSelectedGroups(const QModelIndexList &indexes);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTabWidget *m_tabWidget;               // child
    CGroupChannelsTab *m_groupChannelsTab; // child of the tab widget
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
