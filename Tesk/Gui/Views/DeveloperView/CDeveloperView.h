#pragma once
// The developer view: the system view of type 999 whose content is a parentless window of
// fifteen diagnostic tabs, shown while the view is active or in use.

#include "Gui/Views/ASystemViewBase.h"

#include <memory>

class QTabWidget;

namespace P7742::GUI::Views::DeveloperView {

class CCommonTab;
class CPollRefTab;
class CDriverTab;
class CCanObjectsTab;
class COcaObjectsTab;
class CRemLibDeviceTab;
class CPropertyObjectsTab;
class CViewObjectsTab;
class CGroupObjectsTab;
class CDeviceObjectsTab;
class CDeviceChannelObjectsTab;
class CSourceGroupObjectsTab;
class CLoudspeakerObjectsTab;
class CRemoteItemTab;
class CGlobalStatesTab;

class CDeveloperView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CDeveloperView(QWidget *parent);
    // Deletes the tab window and with it every tab.
    ~CDeveloperView() override;

    // The tab window (owned by the view, no parent).
    QTabWidget *tabWindow() const { return m_tabs.get(); }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    // Shows and places the window on the hidden-to-shown edge, hides it on the way back.
    bool updateProperties(quint64 changedMembers) override;

protected slots:
    void onCreate() override;

private:
    void setupUi();
    void createCommonTab();
    void createPollRefTab();
    void createDriverTab();
    void createCanObjTab();
    void createOcaObjTab();
    void createRemLibDeviceTab();
    void createPropertyObjTab();
    void createViewObjTab();
    void createGroupObjTab();
    void createDeviceObjTab();
    void createDeviceChannelObjTab();
    void createSourceGroupTab();
    void createLoudspeakersTab();
    void createRemoteItemTab();
    void createGlobalStatesTab();

    std::unique_ptr<QTabWidget> m_tabs;
    // The tabs belong to the tab window.
    CCommonTab *m_commonTab = nullptr;
    CPollRefTab *m_pollRefTab = nullptr;
    CDriverTab *m_driverTab = nullptr;
    CLoudspeakerObjectsTab *m_loudspeakerTab = nullptr;
    CCanObjectsTab *m_canObjTab = nullptr;
    COcaObjectsTab *m_ocaObjTab = nullptr;
    CRemLibDeviceTab *m_remLibDeviceTab = nullptr;
    CPropertyObjectsTab *m_propertyObjTab = nullptr;
    CSourceGroupObjectsTab *m_sourceGroupTab = nullptr;
    CViewObjectsTab *m_viewObjTab = nullptr;
    CGroupObjectsTab *m_groupObjTab = nullptr;
    CDeviceObjectsTab *m_deviceObjTab = nullptr;
    CDeviceChannelObjectsTab *m_deviceChannelObjTab = nullptr;
    CRemoteItemTab *m_remoteItemTab = nullptr;
    CGlobalStatesTab *m_globalStatesTab = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
