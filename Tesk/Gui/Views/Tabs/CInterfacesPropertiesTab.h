#pragma once

// CInterfacesPropertiesTab: the interfaces' "Properties" page in the device manager's details
// area (registered under 32 and 33). It shows one content at a time over its whole area: the
// empty tab, the Ethernet-to-CAN box page for one selected "Ostra" interface or the OCA
// network page for one selected "OCA" interface; each is made on first use and kept, and
// every notice reaches all of them. Notices may arrive twice: the contents take them as
// often as they come without a different result.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include <QHash>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

class CInterfacesPropertiesOcaTab;
class CInterfacesPropertiesOstraTab;

class CInterfacesPropertiesTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CInterfacesPropertiesTab(QWidget *parent = nullptr);
    ~CInterfacesPropertiesTab() override;

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return m_currentId; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_InterfaceProperties, TID_OstraProperties }; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

    ATabWidgetContent *createEmptyTab();
    CInterfacesPropertiesOcaTab *createInterfaceOcaTab();
    CInterfacesPropertiesOstraTab *createInterfaceOstraTab();
    // Shows the content stored under the id; nothing when there is none.
    void setCurrentTab(P7742::GUI::TableId id);
    ATabWidgetContent *currentContent() const { return m_current; }
    ATabWidgetContent *content(P7742::GUI::TableId id) const { return m_contents.value(id); }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);
    void currentTabChanged(P7742::GUI::TableId newId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    template<class Function> void forEachContent(Function f);

    QHash<P7742::GUI::TableId, ATabWidgetContent *> m_contents; // owned (children once shown)
    ATabWidgetContent *m_current = nullptr;
    P7742::GUI::TableId m_currentId = TID_InterfaceProperties;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
