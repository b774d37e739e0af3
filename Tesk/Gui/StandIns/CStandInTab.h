#pragma once

// Stand-in support for the tab contents of the Device manager tabs I and II, Service tabs and
// System-view tabs issues: a tab content serving fixed tables that records every notice and
// selection it receives, as text, in its own calls and in one shared log. Goes with the last
// of those tabs.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include <QStringList>

namespace P7742::GUI::Views {

class CStandInTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    // ids: the tables served; the first is the current one.
    CStandInTab(const QString &name, QList<P7742::GUI::TableId> ids, QWidget *parent);

    // Selects as the user would: keeps the items and emits selectionChanged with the current
    // table.
    void select(const QVariantList &items);
    // The table it reports as current from now on (a real tab follows its shown page).
    void setCurrentTable(P7742::GUI::TableId table) { m_current = table; }

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return m_current; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table) override;
    QList<P7742::GUI::TableId> tableIds() const override { return m_ids; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

    // The building steps of the System-view tabs, recorded as well.
    void createTable() { record(QStringLiteral("createTable")); }
    void createTabBar() { record(QStringLiteral("createTabBar")); }
    void createContent() { record(QStringLiteral("createContent")); }

    QString name() const { return m_name; }
    // "<hook>[ <arguments>]" in order; selections as "[a,b]".
    mutable QStringList calls;
    QVariantList selection;

    // Every stand-in tab's hooks, in order: "<name> <hook>[ <arguments>]".
    static QStringList &log();
    static QString listText(const QList<QVariant> &items);

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

protected:
    void record(const QString &call) const;

private:
    QString m_name;
    QList<P7742::GUI::TableId> m_ids;
    P7742::GUI::TableId m_current;
};

} // namespace P7742::GUI::Views
