// The tab "Common": two commands placed by hand.
#include "Gui/Views/DeveloperView/CCommonTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/device.h"
#include "dataTypes/CKey.h"

#include <QPushButton>

namespace P7742::GUI::Views::DeveloperView {

CCommonTab::CCommonTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CCommonTab::createContent()
{
    m_sendInit = new QPushButton(QStringLiteral("Send Init to all devices"), this);
    QRect geometry = m_sendInit->geometry();
    geometry.setWidth(200);
    m_sendInit->setGeometry(geometry);
    m_sendInit->move(20, 20);
    connect(m_sendInit, &QPushButton::clicked, this, &CCommonTab::onClickedTest);

    m_optimizePolling = new QPushButton(QStringLiteral("Use optimized polling"), this);
    m_optimizePolling->setCheckable(true);
    Controller::AController *controller = developerController();
    m_optimizePolling->setChecked(controller && controller->remLib() && controller->remLib()->isPollOptimized());
    m_optimizePolling->setGeometry(geometry);
    m_optimizePolling->move(20, 60);
    connect(m_optimizePolling, &QPushButton::clicked, this, &CCommonTab::onClickedOptimizePolling);
}

void CCommonTab::onClickedTest(bool)
{
    Controller::AController *controller = developerController();
    if (controller == nullptr)
        return;
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Status);
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    for (const quorvel::CoreLib::DataTypes::CKey &key : qAsConst(keys)) {
        record.setValidMembers(DataModel::CDeviceRecord::M_Status);
        record.setDeviceId(key.deviceId());
        controller->getRecord(&record);
        record.setInitialized(false);
        controller->setRecord(record.uniqueId(), &record, nullptr, nullptr, true);
    }
    if (Controller::CDeviceManager *devices = controller->deviceManager())
        devices->sendDeviceInitIfNotDone(0);
}

void CCommonTab::onClickedOptimizePolling(bool checked)
{
    Controller::AController *controller = developerController();
    if (controller == nullptr || controller->remLib() == nullptr)
        return;
    if (controller->remLib()->isPollOptimized() != checked)
        controller->remLib()->setPollOptimized(checked);
}

} // namespace P7742::GUI::Views::DeveloperView
