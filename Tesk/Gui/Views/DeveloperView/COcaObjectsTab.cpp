// The tab "OCA Objects": the objects are copied under the OCA library's lock, the rows built
// after its release.
#include "Gui/Views/DeveloperView/COcaObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "AOcaDevice.h"
#include "COcaLib.h"
#include "COcaObjectNumber.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

using quorvel::RemLib::OcaLib::COcaObjectInfo;

QList<COcaObjectInfo> COcaObjectsTab::copyObjects()
{
    const quorvel::RemLib::OcaLib::COcaLibLock lock;
    quorvel::RemLib::OcaLib::COcaLib *lib = lock.lib();
    return lib ? lib->deviceList().allObjects() : QList<COcaObjectInfo>();
}

QList<QVariant> COcaObjectsTab::objectRow(const COcaObjectInfo &info, quint32 globalId)
{
    const quorvel::RemLib::OcaLib::COcaObjectNumber ono(info.m_objectNumber);
    return { hexText(info.m_objectNumber, 8), info.m_name, QStringLiteral("%1 / %2").arg(globalId).arg(info.m_deviceId),
             QString::number(ono.channelNumber()), QString::number(ono.recordNumber()),
             hexText(ono.driverObjectNumber(), 4), info.m_value, uint(info.m_rxCounter), int(info.m_timeout),
             int(info.m_sessionId), int(info.m_subscribed) };
}

COcaObjectsTab::COcaObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void COcaObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All OCA Objects"),
                                   { { "Ono", 80 }, { "Property", 200 }, { "device Id (Global/Module)", 60 },
                                     { "channel", 50 }, { "record", 50 }, { "ObjectNo", 55 }, { "Value", 200 },
                                     { "rxCount", 50 }, { "timeout", 50 }, { "sessionId", 65 }, { "subscribed", 65 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &COcaObjectsTab::onOcaObjRefreshBtnClicked);
}

void COcaObjectsTab::onOcaObjRefreshBtnClicked()
{
    m_table->clearRows();
    const QList<COcaObjectInfo> objects = copyObjects();
    Controller::AController *controller = developerController();
    const Controller::CRemLib *remLib = controller ? controller->remLib() : nullptr;
    quorvel::RemLib::ARemoteModule *module = remLib ? remLib->lookupModuleType(QStringLiteral("COcaRemote")) : nullptr;
    for (const COcaObjectInfo &info : objects)
        m_table->appendRow(
            objectRow(info, remLib ? quint32(remLib->translateModuleDeviceId(info.m_deviceId, module)) : 0));
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
