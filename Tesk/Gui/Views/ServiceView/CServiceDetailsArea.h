#pragma once
// The service view's right area: the properties host, the amplifier presets and the firmware,
// enabled by the left area's current table.

#include "Gui/Views/CTabArea.h"

class QItemSelection;

namespace P7742::GUI::Views {

class CAmplifierPresetTab;
class CFirmwareTab;
class CPropertiesTab;

class CServiceDetailsArea : public CTabArea
{
    Q_OBJECT

public:
    explicit CServiceDetailsArea(QWidget *parent = nullptr);
    ~CServiceDetailsArea() override;

    CPropertiesTab *propertiesTab() const { return m_propertiesTab; }
    CAmplifierPresetTab *presetTab() const { return m_presetTab; }
    CFirmwareTab *firmwareTab() const { return m_firmwareTab; }

    // To the properties, preset and firmware tabs, in this order.
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    // Tells the tabs, then enables the tabs by the left area's table.
    void onExternalCurrentTabChanged(P7742::GUI::TableId table);

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;

signals:
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

public slots:
    void onCurrentTableIdChanged(P7742::GUI::TableId table);
    // From a tab's table selection: the area's selection of that tab's current table.
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    void connectTabs();
    void disconnectTabs();

    CPropertiesTab *m_propertiesTab = nullptr;   // child
    CAmplifierPresetTab *m_presetTab = nullptr;  // child
    CFirmwareTab *m_firmwareTab = nullptr;       // child
};

} // namespace P7742::GUI::Views
