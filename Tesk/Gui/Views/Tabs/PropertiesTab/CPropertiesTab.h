#pragma once

// CPropertiesTab: the service view's "Properties" tab. It shows one child over its whole area,
// chosen by the device area's current table and selection: the Ethernet-to-CAN box page (33)
// or the OCA network page (34) for one selected interface; the comparison of one to five
// selected amplifiers (4); the notice (3) for none, too many, or amplifiers found but not
// connected; otherwise the empty tab (0). Children are made on demand and owned here; every
// notice reaches all of them. The filter last chosen in a comparison is applied again to a
// comparison made anew.

#include "Gui/Views/ATabWidgetContent.h"

#include <QStringList>

#include <map>
#include <memory>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierNoticeTab;
class CPropertiesAmplifierTab;

class CPropertiesTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CPropertiesTab(QWidget *parent = nullptr);
    ~CPropertiesTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override;
    P7742::GUI::TableId currentTab() const { return currentTableId(); }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAddedList(P7742::DataType type, const QVariantList &ids) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    // 3, 4, 36, 32, 33: the ids by which the details area finds and enables this tab.
    QList<P7742::GUI::TableId> tableIds() const override;

    void onExternalCurrentTabChanged(P7742::GUI::TableId table);
    void onExternalSelectionChanged(const QList<QVariant> &ids, P7742::GUI::TableId table);
    // Notice or comparison, by the modes and the selected amplifiers.
    void recreateAmplifierPropertyNoticeTab();
    // Shows the child registered under the id; nothing without one.
    void setCurrentTab(P7742::GUI::TableId id);
    // The child registered under the id; null when none.
    ATabWidgetContent *tab(P7742::GUI::TableId id) const;
    // The comparison while one is registered; null otherwise.
    CPropertiesAmplifierTab *comparison() const;
    // Registers the child under its own id; false for null or an id taken. Caption and number
    // are not used.
    bool addTab(ATabWidgetContent *child, const QString &caption = QString(), int number = 0);
    // Unregisters (does not delete) the child; the empty tab (0) is never removed.
    void removeTab(P7742::GUI::TableId id);
    QString propertyFilter() const { return m_propertyFilter; }

    ATabWidgetContent *createDefaultTab();
    CPropertiesAmplifierNoticeTab *createDeviceNoticeTab();
    CPropertiesAmplifierTab *createDeviceTab();
    ATabWidgetContent *createInterfaceOcaTab();
    ATabWidgetContent *createInterfaceOstraTab();

public slots:
    void onPropertyFilterChanged(const QString &newFilter) { m_propertyFilter = newFilter; }

signals:
    void currentTableIdChanged(P7742::GUI::TableId newId);
    // The comparison's Copy or Paste may have changed its enabled state (or the comparison went).
    void comparisonCommandsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes a child made here: registered, or deleted when its id is taken.
    ATabWidgetContent *adopt(std::unique_ptr<ATabWidgetContent> child, bool tellInUse);
    std::unique_ptr<ATabWidgetContent> release(P7742::GUI::TableId id);
    void showNotice(int note, const QList<quint16> &amplifiers);
    void showComparison();
    template<class Function> void forEachChild(Function f) const;

    std::map<int, std::unique_ptr<ATabWidgetContent>> m_tabs; // every child, shown or not
    ATabWidgetContent *m_current = nullptr;
    QString m_propertyFilter;
    P7742::GUI::TableId m_lastInterfaceTab = TID_None;
    QStringList m_selectedAmplifiers;
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
