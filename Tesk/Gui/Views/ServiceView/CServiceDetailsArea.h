#pragma once
// The service view's right area: the properties host, the amplifier presets and the firmware,
// enabled by the left area's current table.

#include "Gui/Views/CForwardingTabArea.h"

class QItemSelection;

namespace P7742::GUI::Views {

namespace Tabs::AmplifierPresetTab {
class CAmplifierPresetTab;
}
namespace Tabs::FirmwareTab {
class CFirmwareTab;
}
namespace Tabs::PropertiesTab {
class CPropertiesTab;
}

class CServiceDetailsArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CServiceDetailsArea(QWidget *parent = nullptr);
    ~CServiceDetailsArea() override;

    Tabs::PropertiesTab::CPropertiesTab *propertiesTab() const { return m_propertiesTab; }
    Tabs::AmplifierPresetTab::CAmplifierPresetTab *presetTab() const { return m_presetTab; }
    Tabs::FirmwareTab::CFirmwareTab *firmwareTab() const { return m_firmwareTab; }

    // To the properties, preset and firmware tabs, in this order.
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    // Tells the tabs, then enables the tabs by the left area's table.
    void onExternalCurrentTabChanged(P7742::GUI::TableId table);


signals:
    void selectionChanged(QVariantList newItems, P7742::GUI::TableId tableId);

public slots:
    void onCurrentTableIdChanged(P7742::GUI::TableId table);
    // From a tab's table selection: the area's selection of that tab's current table.
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    void connectTabs();
    void disconnectTabs();

    Tabs::PropertiesTab::CPropertiesTab *m_propertiesTab = nullptr;   // child
    Tabs::AmplifierPresetTab::CAmplifierPresetTab *m_presetTab = nullptr; // child
    Tabs::FirmwareTab::CFirmwareTab *m_firmwareTab = nullptr; // child
};

} // namespace P7742::GUI::Views
