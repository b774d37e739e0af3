// The OCA network page's daemon version from the running DNS-SD daemon, inside the private
// namespace of scripts/in-dnssd-ns.sh (its bus without a daemon is the system information
// suite's case: the D-Bus library keeps the first bus a process used).
#include "GuiFixture.h"
#include "TeskGuiTest.h"

#include "DataModel/commonData.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesOcaTab.h"

#include <QLabel>
#include <QRegularExpression>

using P7742::GUI::Views::Tabs::InterfacesTabs::CInterfacesPropertiesOcaTab;

class TestOcaPageDaemon : public QObject
{
    Q_OBJECT

private slots:
    void versionOfTheRunningDaemon()
    {
        if (qEnvironmentVariable("TESK_DNSSD_NETNS") != QLatin1String("1"))
            QSKIP("needs the DNS-SD namespace of scripts/in-dnssd-ns.sh");
        GuiFixture f;
        quorvel::RemLib::CRemoteInterface info;
        info.name = info.interfaceId = QStringLiteral("NET1");
        info.type = QStringLiteral("OCA");
        info.portId = QStringLiteral("IP=192.0.2.9:65000:TCP");
        P7742::DataModel::CInterfaceRecord *record =
            f.controller().currentProject()->dataSet().commonData()->addInterface(info);
        QVERIFY(record);
        CInterfacesPropertiesOcaTab page;
        page.setInterface(record->uniqueId().toString());
        QVERIFY(page.content());
        const QString version = page.content()->findChildren<QLabel *>().value(0)->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^Avahi \\(DNS-SD\\) version: \\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
                 qPrintable(version));
    }
};

TESK_GUI_TEST_MAIN_WITH(TestOcaPageDaemon, "-NoNagScreens")
#include "tst_ocapagedaemon.moc"
