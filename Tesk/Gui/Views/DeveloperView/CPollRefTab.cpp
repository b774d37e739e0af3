// The tab "Polling Refs": two count tables side by side in one tab, with an automatic refresh.
#include "Gui/Views/DeveloperView/CPollRefTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceProperty.h"
#include "CDeviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace {

constexpr quint64 kPollRefMembers = 0x1004; // display name and reference counts
constexpr int kPollRefChannelColumn = 2;

QString pollRefRemIdText(Controller::AController *controller, quint16 deviceId)
{
    Controller::CDeviceManager *devices = controller->deviceManager();
    return devices ? devices->remId(deviceId).toString() : QString();
}

} // namespace

CPollRefTab::CPollRefTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CPollRefTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    auto *general = new QGroupBox(QStringLiteral("General"), this);
    auto *generalLayout = new QVBoxLayout(general);
    auto *counts = new QHBoxLayout;
    m_dataModelCount = new QLabel(general);
    m_remLibCount = new QLabel(general);
    counts->addWidget(new QLabel(QStringLiteral("Polling count DataModel | remLib: "), general), 1);
    counts->addWidget(m_dataModelCount, 0);
    counts->addWidget(new QLabel(QStringLiteral("|"), general), 0);
    counts->addWidget(m_remLibCount, 0);
    counts->addStretch(4);
    generalLayout->addLayout(counts);
    m_autoRefresh = new QPushButton(QStringLiteral("Auto refresh"), general);
    m_autoRefresh->setCheckable(true);
    generalLayout->addWidget(m_autoRefresh);
    connect(m_autoRefresh, &QPushButton::toggled, this, &CPollRefTab::onChangedAutoUpdateButton);
    layout->addWidget(general);

    m_dataModel = new CDiagnosticTable(QStringLiteral("Polling Reference Count Controller/DataModel"),
                                       { { "DeviceId", 0 }, { "RemId", 0 }, { "Channel", 0 }, { "Property", 0 },
                                         { "Record", 0 }, { "Poll Ref Count", 0 } },
                                       this);
    layout->addWidget(m_dataModel);
    connect(m_dataModel->refreshButton(), &QPushButton::clicked, this, &CPollRefTab::onPollRefRefreshBtnClicked);

    m_remLib = new CDiagnosticTable(QStringLiteral("Polling Reference Count RemLib"),
                                    { { "DeviceId", 0 }, { "RemId", 0 }, { "Channel", 0 }, { "Property", 0 },
                                      { "Record", 0 }, { "Monitor Count", 0 }, { "Polling Active Count", 0 } },
                                    this);
    layout->addWidget(m_remLib);
    connect(m_remLib->refreshButton(), &QPushButton::clicked, this, &CPollRefTab::onPollRefRemLibRefreshBtnClicked);
}

void CPollRefTab::onPollRefRefreshBtnClicked()
{
    m_dataModel->clearRows();
    Controller::AController *controller = developerController();
    int rows = 0;
    if (controller) {
        DataModel::CDevicePropertyRecord record(kPollRefMembers);
        QList<CKey> devices;
        controller->listValueRecordIdentifiers(Controller::DG_Device, devices);
        for (const CKey &device : qAsConst(devices)) {
            QStringList ids;
            controller->listPropertyRecordIdentifiers(Controller::DG_AmplifierProperty, device.deviceId(), ids, 1);
            for (const QString &id : qAsConst(ids)) {
                const CDevicePropertyKey key(CKey(KeyType::DeviceProperty, id));
                record.setValidMembers(kPollRefMembers);
                record.setUniqueId(key.toString());
                QString count = QStringLiteral("-");
                if (controller->getRecord(&record)
                    && record.checkValidMembers(DataModel::CDevicePropertyRecord::M_ReferenceCount))
                    count = QString::number(record.pollingActiveCount());
                m_dataModel->appendRow({ key.toString(KeyType::Device), pollRefRemIdText(controller, key.deviceId()),
                                         QString::number(key.channelNumber()), key.propertyName(),
                                         QString::number(key.recordNumber()), count });
                ++rows;
            }
        }
    }
    m_dataModelCount->setText(QString::number(rows));
    m_dataModel->finishRefresh(kPollRefChannelColumn);
}

void CPollRefTab::onPollRefRemLibRefreshBtnClicked()
{
    m_remLib->clearRows();
    Controller::AController *controller = developerController();
    int rows = 0;
    if (controller && controller->remLib()) {
        quorvel::RemLib::ARemoteModule::PropertyInfoList list;
        if (!controller->remLib()->enumMonitorDevicePropertyInfo(list))
            showDeveloperError(tr("CRemLib::enumMonitorDevicePropertyInfo() failed!"), tr("Error"));
        for (const auto &entry : qAsConst(list)) {
            const quorvel::RemLib::RemoteDriver::CDeviceProperty &property = entry.first;
            m_remLib->appendRow({ int(property.deviceId()), pollRefRemIdText(controller, property.deviceId()),
                                  QString::number(property.deviceChannel()), property.uniquePropertyName(),
                                  QString::number(property.record()), QString::number(entry.second.monitorCount),
                                  QString::number(entry.second.pollingCount) });
            ++rows;
        }
    }
    m_remLibCount->setText(QString::number(rows));
    m_remLib->finishRefresh(kPollRefChannelColumn);
}

void CPollRefTab::onChangedAutoUpdateButton(bool checked)
{
    if (checked && m_timer == nullptr) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CPollRefTab::onAutoUpdateTimer);
        m_timer->start(1000);
    } else if (!checked && m_timer != nullptr) {
        disconnect(m_timer, &QTimer::timeout, this, &CPollRefTab::onAutoUpdateTimer);
        delete m_timer;
        m_timer = nullptr;
    }
}

void CPollRefTab::onAutoUpdateTimer()
{
    m_dataModel->refreshButton()->animateClick(100);
    m_remLib->refreshButton()->animateClick(100);
}

} // namespace P7742::GUI::Views::DeveloperView
