// The tab "PROPERTY Objects": the key's parts, value, range, texts and the flags word.
#include "Gui/Views/DeveloperView/CPropertyObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

// Unique id, flags, maximum, minimum, display names, control type, value, step and unit.
constexpr quint64 kPropertyTabMembers = 0x7181C41;
constexpr quint32 kPropertyLoadedBit = 0x10000;

} // namespace

CPropertyObjectsTab::CPropertyObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CPropertyObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(
        QStringLiteral("All Remote Properties"),
        { { "UniqueId", 210 }, { "RemId", 50 }, { "Channel", 60 }, { "Property", 160 }, { "Rcrd", 40 },
          { "Value", 160 }, { "Min", 60 }, { "Max", 60 }, { "Step", 40 }, { "Unit", 40 }, { "DispName", 110 },
          { "ScndDispName", 70 }, { "CntrlType", 70 }, { "Flags", 70 }, { "DPF_Readable", 70 },
          { "DPF_Writeable", 70 }, { "DPF_IsLoaded", 70 }, { "DPF_IsEditable", 70 }, { "DPF_IsConfigFilter", 70 } },
        this);
    auto *countRow = new QHBoxLayout;
    countRow->addStretch(10);
    countRow->addWidget(new QLabel(QStringLiteral("Device Property count (read): "), m_table), 1);
    m_count = new QLabel(m_table);
    countRow->addWidget(m_count, 1);
    m_table->boxLayout()->insertLayout(0, countRow);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CPropertyObjectsTab::onViewObjRefreshBtnClicked);
}

void CPropertyObjectsTab::onViewObjRefreshBtnClicked()
{
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using quorvel::CoreLib::DataTypes::CKey;
    using quorvel::CoreLib::DataTypes::KeyType;
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QStringList ids;
    int loaded = 0;
    if (controller) {
        controller->listValueRecordIdentifiers(Controller::DG_AmplifierProperty, ids);
        Controller::CDeviceManager *devices = controller->deviceManager();
        DataModel::CDevicePropertyRecord record(kPropertyTabMembers);
        for (const QString &id : qAsConst(ids)) {
            record.setValidMembers(kPropertyTabMembers);
            record.setUniqueId(id);
            if (!controller->getRecord(&record))
                continue;
            const CDevicePropertyKey key(CKey(KeyType::DeviceProperty, id));
            const quint32 flags = quint32(record.flags());
            m_table->appendRow({ id, devices ? devices->remId(key.deviceId()).toString() : QString(),
                                 key.channelNumber(), key.propertyName(), int(key.recordNumber()), record.value(),
                                 record.minValue(), record.maxValue(), record.step(), record.unit(),
                                 record.displayName(), record.secondDisplayName(), int(record.controlType()),
                                 QString::number(flags, 8), bool(flags & 0x1), bool(flags & 0x2),
                                 bool(flags & kPropertyLoadedBit), bool(flags & 0x20000), bool(flags & 0x40000) });
            if (flags & kPropertyLoadedBit)
                ++loaded;
        }
    }
    m_count->setText(QStringLiteral("%1 (%2)").arg(ids.size()).arg(loaded));
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
