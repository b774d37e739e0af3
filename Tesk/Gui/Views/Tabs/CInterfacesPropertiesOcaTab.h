#pragma once

// CInterfacesPropertiesOcaTab: what the OCA network interface depends on (TableId 34): the
// DNS-SD daemon's version, a note, and the network adapters that are up with their IPv4
// addresses, read afresh at every setInterface; below the note, while the daemon drops
// services of amplifiers that still answer, what to do about it (followed as the record
// changes). Nothing can be edited.

#include "COcaNetworkSources.h"

#include "Gui/Views/ATabWidgetExternalSelection.h"

class QLabel;
class QVBoxLayout;

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

class CInterfacesPropertiesOcaTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CInterfacesPropertiesOcaTab(QWidget *parent = nullptr);
    ~CInterfacesPropertiesOcaTab() override;

    void setSources(COcaNetworkSources sources) { m_sources = std::move(sources); }

    // Shows the interface when its record is of model "OCA" (rebuilt every time), else clears
    // the page; true.
    bool setInterface(const QString &id);
    void clear();
    QString interfaceId() const { return m_id; }
    QWidget *content() const { return m_content; }
    // The note on services the daemon dropped; null while there is none.
    QLabel *servicesDroppedNote() const { return m_droppedLabel; }

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return TID_OcaInterfaceProperties; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_OcaInterfaceProperties }; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId) override {}
    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) override {}

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

private:
    void createContent();
    // The read-only adapter table, or the label that none is up.
    QWidget *createAdapterTable(const QList<QStringList> &rows, QWidget *parent) const;
    // Shows, words afresh or removes the note on dropped services from the sources.
    void updateServicesDropped();

    COcaNetworkSources m_sources;
    QString m_id;
    QWidget *m_content = nullptr; // child while shown
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_noteTitle = nullptr;
    QLabel *m_noteLabel = nullptr;
    QLabel *m_droppedLabel = nullptr;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
