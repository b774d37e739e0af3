#pragma once
// The base of every tab content: an optional tab bar on top and one current view below,
// the tables it serves by TableId and the notification hooks of its view.
//
// Concrete tabs declare the signal
//     void selectionChanged(QVariantList selection, P7742::GUI::TableId id);
// spelled exactly so (the stacker and the areas connect to it by name) and emit it when the
// user changes their table's selection.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace P7742::GUI::Views {

class CTabBar;

class ATabWidgetContent : public QWidget
{
    Q_OBJECT

public:
    explicit ATabWidgetContent(QWidget *parent = nullptr);
    ~ATabWidgetContent() override;
    // At least as wide as the bar's controls need (bar and view are placed by hand, so no
    // layout tells the area above).
    QSize minimumSizeHint() const override;
    // The bar's layout changing (a longer text) changes that width.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Replaces (deletes) the tab bar and takes bar as a child; the current bar again changes
    // nothing. Null, or a widget that is not a CTabBar, leaves none: such a widget is refused
    // untouched (not reparented, not deleted) and stays its caller's.
    void setTabBar(QWidget *bar);
    CTabBar *tabBar() const { return m_tabBar; }
    int tabBarHeight() const { return m_tabBarHeight; }
    // Shows view below the bar and hides the previous one (not deleted: its creator owns it).
    void setCurrentView(QWidget *view);
    QWidget *currentView() const { return m_currentView; }
    // Lays the current view out below the bar, and shows it when asked.
    void resizeCurrentView(bool show);
    bool isViewActive() const { return m_viewActive; }
    bool isViewInUse() const { return m_viewInUse; }
    bool isMonitoringOffForced() const { return m_monitoringOffForced; }
    // From the start of its own destructor on, past the concrete tab's: its area passes it
    // nothing more (its handlers are gone).
    bool isGoing() const { return m_going; }

    virtual void clearSelection(P7742::GUI::TableId table) const = 0;
    virtual P7742::GUI::TableId currentTableId() const = 0;
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode) = 0;
    // Pure with a body: keeps the monitoring-off flag; concrete tabs call it.
    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) = 0;
    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) = 0;
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    // A batch of records added together, ids in order: heard one by one through onDataAdded
    // (no extra value) unless the tab takes the batch at once.
    virtual void onDataAddedList(P7742::DataType type, const QVariantList &ids);
    // A batch of records changed together in the same members: heard one by one through
    // onDataChanged (no extra value) unless the tab takes the batch at once.
    virtual void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers);
    virtual void onViewActiveChanged(bool active);
    virtual void onViewInUseChanged(bool inUse);
    // Appends the selected items (record ids or key texts) of the table.
    virtual void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const = 0;
    virtual void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table);
    virtual QList<P7742::GUI::TableId> tableIds() const = 0;

    // Whether the content serves the table.
    bool serves(P7742::GUI::TableId table) const { return tableIds().contains(table); }

signals:
    void currentViewChanged(QWidget *newView, QWidget *oldView);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CTabBar *m_tabBar = nullptr; // child
    QPointer<QWidget> m_currentView;
    int m_tabBarHeight = 0;
    bool m_viewActive = false;
    bool m_viewInUse = false;
    bool m_monitoringOffForced = false;
    bool m_going = false;
};

} // namespace P7742::GUI::Views
