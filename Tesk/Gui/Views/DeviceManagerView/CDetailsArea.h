#pragma once
// The right area of the device manager and of the device-list edit dialog: the tabs that show
// what the device area selects, rebuilt by its current table, the operation mode, the
// detail-view settings and list editing.

#include "Gui/Views/CTabArea.h"

#include <QMap>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::GUI::Views {

class ATabWidgetExternalSelection;

class CDetailsArea : public CTabArea
{
    Q_OBJECT

public:
    explicit CDetailsArea(QWidget *parent = nullptr);
    ~CDetailsArea() override;

    // Builds the tab set of the table (5, 6, 17, 35; others keep the tabs), then tells every
    // content.
    void onExternalCurrentTabChanged(P7742::GUI::TableId table);
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);

    bool deviceListEditingEnabled() const { return m_deviceListEditingEnabled; }
    void setDeviceListEditingEnabled(bool enabled);

    // The content standing under the table, or null.
    ATabWidgetExternalSelection *tab(P7742::GUI::TableId table) const { return m_tabs.value(table); }

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;

signals:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void deviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void deviceModelEditable(const QVariant &id, bool &editable);
    // The receiver takes rec (queued from the properties tab).
    void setDeviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

private:
    // The device manager view's current device-area table (the edit dialog's while it is open).
    static P7742::GUI::TableId deviceAreaTable();
    // The detail-view flags; false when the project settings cannot be read.
    static bool readDetailViews(int &flags);
    void rebuildFor(P7742::GUI::TableId table);
    void deleteAndRemoveTabWidgets(const QList<P7742::GUI::TableId> &keep);
    ATabWidgetExternalSelection *createTab(P7742::GUI::TableId table);
    void appendTab(P7742::GUI::TableId table, const QString &caption);
    void createDevicesTabs();
    void createChannelsTabs();
    void createInterfacesTabs();
    void createOptionalTabs();
    void addOrRemoveOptionalTab(bool add, P7742::GUI::TableId table);
    // Keeps the tables listed, then appends the missing ones of the ordered pages in order.
    void keepAndAppend(const QList<P7742::GUI::TableId> &pages);
    template<class Function> void forEachTab(Function f);

    // To be called after every change of m_tabs.
    void tabsChanged() { m_tabList = m_tabs.values(); }

    QMap<P7742::GUI::TableId, ATabWidgetExternalSelection *> m_tabs; // the contents are children
    // m_tabs' values in its order, kept with every change: a notice told to every tab walks
    // no map and makes no list of its own.
    QList<ATabWidgetExternalSelection *> m_tabList;
    bool m_deviceListEditingEnabled = false;
};

} // namespace P7742::GUI::Views
