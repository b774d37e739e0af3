#pragma once

// The interface tabs' suite: its fixtures (interfaces added to the working project) and the
// test class, whose cases are in tst_interfacetabs.cpp and interfacetabs_box.cpp.
#include "GuiFixture.h"
#include "MessageCapture.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/Tabs/CConnectButtonEditor.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOcaTab.h"
#include "Gui/Views/Tabs/CInterfacesStatusDelegate.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/Tabs/CInterfacesTabBar.h"
#include "Gui/Views/Tabs/CInterfacesTableModel.h"
#include "Gui/Views/Tabs/CInterfacesTableView.h"
#include "Gui/Views/Tabs/CSelectNameEditor.h"

#include "CPushButton.h"
#include "TestNetNamespace.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeView>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::InterfacesTab;
using P7742::DataModel::CInterfaceRecord;
using Info = CInterfaceRecord::Info;
using P7742::GUI::Views::Tabs::InterfacesTabs::COcaNetworkSources;
using P7742::GUI::Views::Tabs::InterfacesTabs::CInterfacesPropertiesOcaTab;

namespace InterfaceTabsTest {

inline Info serial(const QString &name, const QString &type, const QString &port)
{
    Info info;
    info.name = name;
    info.interfaceId = name;
    info.type = type;
    info.portId = port;
    info.state = 1;
    info.busType = quorvel::RemLib::RIBT_CAN;
    return info;
}

// A box socket: the record is the box (interface id), one description per socket.
inline Info socket(const QString &box, const QString &host, const QString &address)
{
    Info info = serial(box + QLatin1Char('?') + host, QStringLiteral("Ostra"),
                       QStringLiteral("IP=%1:10001:UDP").arg(address));
    info.interfaceId = box;
    return info;
}

// The project's interfaces and the controller's reads of them.
class InterfaceRig
{
public:
    explicit InterfaceRig(GuiFixture &f) : m_f(f) {}

    // Adds the description; the id of its record.
    QString add(const Info &info)
    {
        CInterfaceRecord *record = common()->addInterface(info);
        return record ? record->uniqueId().toString() : QString();
    }
    // Writes the state flags; the changed members.
    quint64 setFlags(const QString &id, int flags)
    {
        CInterfaceRecord record(DataModel::VM_Status);
        record.setUniqueId(QVariant(id));
        m_f.controller().getRecord(&record);
        record.setFlags(CInterfaceRecord::States(flags));
        return m_f.controller().setRecord(QVariant(id), &record);
    }
    CInterfaceRecord read(const QString &id, quint64 members)
    {
        CInterfaceRecord record(members);
        record.setUniqueId(QVariant(id));
        m_f.controller().getRecord(&record);
        return record;
    }

private:
    DataModel::CCommonData *common() const { return m_f.controller().currentProject()->dataSet().commonData(); }
    GuiFixture &m_f;
};

// Buttons are made 1 ms after their editor.
inline bool waitForButtons(const CInterfacesTableView &view)
{
    return QTest::qWaitFor([&view] {
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            CConnectButtonEditor *editor = view.connectEditor(row);
            if (!editor || !editor->button())
                return false;
        }
        return true;
    }, 2000);
}

// Reaches cells outside the columns, as a view with a stale column count would.
class OpenModel : public CInterfacesTableModel
{
public:
    using CInterfacesTableModel::createIndex;
};

// The texts of the page's labels, top to bottom.
inline QStringList labelTexts(const QWidget *content)
{
    QStringList texts;
    if (content)
        for (const QLabel *label : content->findChildren<QLabel *>())
            texts << label->text();
    return texts;
}

inline int rowOf(const CInterfacesTab &tab, const QString &id)
{
    return tab.tableModel()->rowOfUniqueId(id);
}

} // namespace InterfaceTabsTest

using namespace InterfaceTabsTest;

class TestInterfaceTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { appOnlineMode = AOOM_Offline; }

    void modelCells();
    void nameFlagsAndEditors();
    void statusSymbols_data();
    void statusSymbols();
    void connectButtons();
    void nameChoice();
    void lockState_data();
    void lockState();
    void rowsFollowTheData();
    void scanButton();
    void selectionClears();
    void namesWhole();
    void ocaPage();
    void ocaServicesDropped();
    void ocaAdapters();
    // interfacetabs_box.cpp
    void host();
    void boxErrorStatus_data();
    void boxErrorStatus();
    void boxSections();
    void boxStyleSwitch();
    void boxLoad();
    void boxPosts_data();
    void boxPosts();
    void boxDeviceCommands();
    void boxFailures_data();
    void boxFailures();
    void boxOnPort80();
    void screenshots_data();
    void screenshots();
};
