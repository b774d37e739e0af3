// The tab "DEVICE Objects": identity, modes, interface, flags and status bits of each device.
#include "Gui/Views/DeveloperView/CDeviceObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"
#include "Gui/Views/DeveloperView/DeviceModeTexts.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/device.h"
#include "dataTypes/CKey.h"
#include "dataTypes/DeviceType.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

namespace {

enum DeviceEditorMode { DEM_InProject = 0, DEM_Editable = 1, DEM_Enabled = 2 };

} // namespace

CDeviceObjectsTab::CDeviceObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CDeviceObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(
        QStringLiteral("All Device Properties"),
        { { "DeviceId", 60 }, { "RemId", 55 }, { "Model", 55 }, { "Name", 90 }, { "Channels", 70 },
          { "OutputMode", 85 }, { "InputMode", 85 }, { "GUID", 85 }, { "Firmware", 90 }, { "Interface", 100 },
          { "InterfaceId", 100 }, { "DF_Editable", 80 }, { "DF_Enabled", 80 }, { "DF_InProject", 90 },
          { "DF_FileDevice", 90 }, { "DS_Found", 90 }, { "DS_Connected", 90 }, { "DS_Timeout", 90 },
          { "DS_Broken FW", 90 }, { "DS_Initalized", 90 }, { "DS_FirmwareNotSupported", 90 },
          { "DS_SpeakerNotSupported", 90 } },
        this);
    auto *editor = new QHBoxLayout;
    editor->addStretch(2);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    int id = 0;
    for (const char *text : { "InProject", "Editable", "Enabled" }) {
        auto *radio = new QRadioButton(QString::fromLatin1(text), m_table);
        m_modes->addButton(radio, id++);
        editor->addWidget(radio);
    }
    m_modes->button(DEM_InProject)->setChecked(true);
    editor->addWidget(new QLabel(QStringLiteral("RemId"), m_table));
    m_id = new QLineEdit(m_table);
    editor->addWidget(m_id);
    m_newState = new QPushButton(QStringLiteral("New State"), m_table);
    m_newState->setCheckable(true);
    editor->addWidget(m_newState);
    editor->addSpacing(10);
    m_apply = new QPushButton(QStringLiteral("Apply"), m_table);
    editor->addWidget(m_apply, 2);
    m_table->boxLayout()->addLayout(editor);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this, &CDeviceObjectsTab::onDeviceObjRefreshBtnClicked);
    connect(m_apply, &QPushButton::clicked, this, &CDeviceObjectsTab::onDeviceObjApplyBtnClicked);
}

void CDeviceObjectsTab::onDeviceObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    DataModel::CDeviceRecord record;
    for (const auto &key : qAsConst(keys)) {
        record.setValidMembers(0xFFFFFFFFFFFF);
        record.setUniqueId(int(key.deviceId()));
        if (!controller->getRecord(&record))
            continue;
        const int channels = record.channelCount();
        m_table->appendRow({ int(key.deviceId()), record.remId().toString(),
                             quorvel::CoreLib::deviceEnumToString(record.model()), record.name(), channels,
                             deviceOutputModeText(int(record.outputMode()), channels),
                             deviceInputModeText(int(record.inputMode2()), channels),
                             hexText(record.guid().value(), 8), record.firmwareString(), record.interfaceName(),
                             record.interfaceId(), record.isEditable(), record.isEnabled(), record.isInProject(),
                             record.isFileDevice(), record.isFound(), record.isConnected(), record.isTimeout(),
                             record.isBrokenFirmwareUpdate(), record.isInitialized(), !record.isFirmwareSupported(),
                             !record.speakersSupported() });
    }
    m_table->finishRefresh();
}

void CDeviceObjectsTab::onDeviceObjApplyBtnClicked()
{
    Controller::AController *controller = developerController();
    if (controller == nullptr)
        return;
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Flags);
    record.setUniqueId(m_id->text());
    if (!controller->getRecord(&record)) {
        showDeveloperError(QStringLiteral("Given RemId not found!"), QStringLiteral("Error"));
    } else {
        record.setValidMembers(0);
        const bool state = m_newState->isChecked();
        switch (m_modes->checkedId()) {
        case DEM_InProject:
            if (Controller::CDeviceManager *devices = controller->deviceManager())
                devices->setDeviceInProject(quint16(m_id->text().toUInt()),
                                            state ? Controller::IPA_Add : Controller::IPA_Remove);
            break;
        case DEM_Editable:
            record.setEditable(state);
            break;
        case DEM_Enabled:
            record.setEnabled(state);
            break;
        default:
            break;
        }
        controller->setRecord(record.uniqueId(), &record, nullptr, nullptr, true);
    }
    onDeviceObjRefreshBtnClicked();
}

} // namespace P7742::GUI::Views::DeveloperView
