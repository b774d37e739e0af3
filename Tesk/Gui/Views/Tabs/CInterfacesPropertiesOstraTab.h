#pragma once

// CInterfacesPropertiesOstraTab: the Ethernet-to-CAN box page (TableId 33): one configuration
// widget for the selected box's address; its bar mirrors the widget's loading.

#include "Gui/Views/ATabWidgetExternalSelection.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

namespace InterfacesPropertiesOstra {
class CInterfacesPropertiesOstraWdgt;
}
class CInterfacesPropertiesOstraTabBar;

class CInterfacesPropertiesOstraTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    using Widget = InterfacesPropertiesOstra::CInterfacesPropertiesOstraWdgt;

    explicit CInterfacesPropertiesOstraTab(QWidget *parent = nullptr);
    ~CInterfacesPropertiesOstraTab() override;

    // Shows the box of an "Ostra" record (a new widget for a new address; the same address
    // keeps the widget and its data), else clears the page; true.
    bool setInterface(const QString &id, bool force);
    void clear();
    void clearLoading();
    CInterfacesPropertiesOstraTabBar *myTabBar() const;
    QString interfaceId() const { return m_id; }
    Widget *widget() const { return m_widget; }
    // The port new widgets talk to (80; tests give a fixture's).
    void setPort(int port) { m_port = port; }

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return TID_OstraProperties; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) override {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onViewActiveChanged(bool active) override;
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_OstraProperties }; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId) override {}
    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) override {}

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    void onReload();
    void onLoadStarted();
    void onLoadProgress(int percent);
    void onLoadFinished(bool ok);
    void onLoadingFailed() {}

private:
    QString m_id;
    Widget *m_widget = nullptr; // child
    int m_port;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
