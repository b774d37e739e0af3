// Night and day pictures of the service tabs the comparison's pictures leave out: the notice,
// the service ports, the amplifier presets and the firmware table.
#include "servicetabs.h"

using ServiceTabsTest::PresetRig;
using ServiceTabsTest::addFirmware;
using ServiceTabsTest::addPort;

void TestServiceTabs::serviceTabScreenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "notice", "ports", "presets", "firmware" });
}

// Each tab with rows of every kind it paints: the notice's connection-problem table; ports
// with one, two and no model candidates, connected and timed out; preset slots of all three
// kinds with a marker and a difference; local and online firmware, one downloading.
void TestServiceTabs::serviceTabScreenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    const QString name = QStringLiteral("servicetabs_") + widget;
    QString fault;
    if (widget == QLatin1String("notice")) {
        using Views::Tabs::PropertiesTab::CPropertiesAmplifierNoticeTab;
        ProjectFixture p{ shippingDriver() };
        ServiceTabsTest::setTovanStatus(p);
        CPropertiesAmplifierNoticeTab tab;
        tab.setAmplifiers({ p.holma, p.tovan }, CPropertiesAmplifierNoticeTab::N_ConnectionProblem);
        tab.resize(640, 220);
        fault = screenshot.check(&tab, name);
    } else if (widget == QLatin1String("ports")) {
        GuiFixture f;
        addPort(f, QStringLiteral("ttyUSB0"), DeviceType::Mirra);
        addPort(f, QStringLiteral("ttyUSB1"), DeviceType::Unknown, { DeviceType::Mirra, DeviceType::Holma }, 3);
        addPort(f, QStringLiteral("ttyS0"), DeviceType::Holma, { DeviceType::Holma }, 0);
        CServicePortsTab tab;
        TabPump pump({ &tab });
        tab.resize(640, 220);
        fault = screenshot.check(&tab, name);
    } else if (widget == QLatin1String("presets")) {
        PresetRig r;
        r.tab.setAmplifiers({ r.id(r.p.tovan), r.id(r.p.pessa) });
        r.slot(r.p.tovan, 1, QStringLiteral("Stage left"));
        r.slot(r.p.pessa, 1, QStringLiteral("Stage right"));
        r.slot(r.p.tovan, 10, QStringLiteral("Alarm"));
        r.slot(r.p.pessa, 10, QStringLiteral("Alarm"));
        r.slot(r.p.tovan, 13, QStringLiteral("Backup"));
        r.put(r.p.tovan, QStringLiteral("Settings_SelectedPreset"), 0, 1);
        r.put(r.p.tovan, QStringLiteral("Status_PresetModified"), 0, 1);
        r.put(r.p.pessa, QStringLiteral("Settings_SelectedPreset"), 0, 10);
        r.put(r.p.pessa, QStringLiteral("Status_PresetModified"), 0, 0);
        r.change(r.p.tovan, QStringLiteral("Settings_SelectedPreset"), 0, 1);
        r.change(r.p.pessa, QStringLiteral("Settings_SelectedPreset"), 0, 10);
        r.tab.resize(640, 220);
        fault = screenshot.check(&r.tab, name);
    } else {
        GuiFixture f;
        addFirmware(f, DeviceType::Tovan, QStringLiteral("2.1.0"), CFirmwareRecord::AV_Local);
        addFirmware(f, DeviceType::Pessa, QStringLiteral("3.0.0"), CFirmwareRecord::AV_Download);
        const QString downloading =
            addFirmware(f, DeviceType::Holma, QStringLiteral("1.4.2"), CFirmwareRecord::AV_Download, 40);
        f.controller().currentProject()->dataSet().serviceData()->amplifierFirmwareData(downloading)->setAction(
            CFirmwareRecord::AS_Downloading);
        CFirmwareTab tab;
        TabPump pump({ &tab });
        tab.onExternalCurrentTabChanged(TID_ConnectedAmplifiers);
        tab.resize(720, 220);
        fault = screenshot.check(&tab, name);
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
