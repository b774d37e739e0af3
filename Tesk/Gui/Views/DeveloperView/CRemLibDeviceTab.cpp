// The tab "RemLib Devices": one row per device the remote library can describe.
#include "Gui/Views/DeveloperView/CRemLibDeviceTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "CDeviceInfo.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

const char *const kRemLibSourceTexts[] = { "DS_Unknown (=%1)", "DS_Offline (=%1)", "DS_Scan (=%1)",
                                           "DS_Connected (=%1)" };

} // namespace

QString CRemLibDeviceTab::sourceText(int source)
{
    if (source >= 0 && source < int(std::size(kRemLibSourceTexts)))
        return QString::fromLatin1(kRemLibSourceTexts[source]).arg(source);
    return QStringLiteral("unknown code: %1").arg(source);
}

CRemLibDeviceTab::CRemLibDeviceTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CRemLibDeviceTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("RemLib: all devices"),
                                   { { "DeviceId", 55 }, { "RemId", 55 }, { "Type", 55 }, { "Name", 90 },
                                     { "Source", 120 }, { "Interface Name", 220 }, { "RMTVers (GUID)", 95 },
                                     { "BrknFwUpdt", 95 }, { "Remote Module", 95 }, { "DST_Timeout", 85 },
                                     { "DST_AddressConflict", 130 }, { "DST_TypeConflict", 110 },
                                     { "DST_Error", 75 }, { "DST_GuidVersionConflict", 120 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CRemLibDeviceTab::onRemLibDeviceRefreshBtnClicked);
}

void CRemLibDeviceTab::onRemLibDeviceRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    const Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    if (remLib) {
        quorvel::RemLib::CDeviceInfo info;
        const auto ids = remLib->deviceIdList();
        for (const auto id : ids) {
            info.clear();
            if (!remLib->deviceInfo(id, info))
                continue;
            QString module = remLib->moduleTypeForDeviceId(id);
            if (module.isNull())
                module = QStringLiteral("-");
            const quint32 state = quint32(remLib->deviceState(id));
            m_table->appendRow({ int(id), info.remId.toString(), hexText(quint32(info.deviceType), 8), info.name,
                                 sourceText(int(info.source)), info.interfaceName,
                                 QString::number(info.guidVersion),
                                 info.brokenFirmwareUpdate ? QStringLiteral("yes") : QStringLiteral("no"), module,
                                 boolText(state & 0x01), boolText(state & 0x02), boolText(state & 0x04),
                                 boolText(state & 0x08), boolText(state & 0x10) });
        }
    }
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
