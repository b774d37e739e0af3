// The preset tab: following the amplifier selection, monitoring, the buttons' rules and the
// four preset actions.
#include "CAmplifierPresetTab.h"

#include "CAmplifierPresetDelegate.h"
#include "CAmplifierPresetModel.h"
#include "CAmplifierPresetTabBar.h"
#include "CAmplifierPresetView.h"

#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "Gui/ADialogOpener.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CNoticeKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDialog>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

using DataModel::CDevicePropertyRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace PresetTabParts {

constexpr int kFirstBackupSlot = 13;
const QStringList kBackupSlots = { QStringLiteral("13 (Backup)"), QStringLiteral("14 (Backup)"),
                                   QStringLiteral("15 (Backup)") };

// The value of the amplifier's channel-0 record of the slot; false when unreadable.
bool readSlot(const QString &amplifier, const QString &name, int slot, quint64 members,
              CDevicePropertyRecord &record)
{
    record.setValidMembers(members);
    record.setUniqueId(QVariant(QStringLiteral("%1/0/%2/%3").arg(amplifier, name).arg(slot)));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

// The device object of the amplifier id; null for an id that is no key or a device without one.
Controller::ADevice *deviceOf(const QString &amplifier, quint16 &deviceId)
{
    CDeviceKey key;
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->deviceManager() || !key.fromString(amplifier) || !key.isValid())
        return nullptr;
    deviceId = key.deviceId();
    return controller->deviceManager()->deviceAt(deviceId);
}

bool askYesNo(const QString &text, const QString &title)
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return false;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::No;
    emit gui->displayMessage(text, title, buttons, Controller::AGuiInterface::MT_Warning);
    return buttons == CMessageBoxButtons::Yes;
}

} // namespace PresetTabParts

CAmplifierPresetTab::CAmplifierPresetTab(QWidget *parent)
    : AAmplifierColumnsTab(parent)
{
    setTabBar(new CAmplifierPresetTabBar(this));
    createActions();
    createView();
}

CAmplifierPresetTab::~CAmplifierPresetTab()
{
    stopDeviceMonitoring();
    // The view goes before the model it shows.
    delete m_view;
}

CAmplifierPresetTabBar *CAmplifierPresetTab::myTabBar() const
{
    return qobject_cast<CAmplifierPresetTabBar *>(tabBar());
}

QStringList CAmplifierPresetTab::propertiesForPresetTab()
{
    return { QStringLiteral("Preset_PresetName"), QStringLiteral("Preset_PresetState"),
             QStringLiteral("Settings_SelectedPreset"), QStringLiteral("Status_PresetModified") };
}

void CAmplifierPresetTab::createActions()
{
    CAmplifierPresetTabBar *bar = myTabBar();
    connect(bar, &CAmplifierPresetTabBar::loadDevicePreset, this, &CAmplifierPresetTab::onLoadDevicePreset);
    connect(bar, &CAmplifierPresetTabBar::saveDevicePreset, this, &CAmplifierPresetTab::onSaveDevicePreset);
    connect(bar, &CAmplifierPresetTabBar::clearDevicePreset, this, &CAmplifierPresetTab::onClearDevicePreset);
    connect(bar, &CAmplifierPresetTabBar::backupAndLoadDevicePreset, this,
            &CAmplifierPresetTab::onBackupAndLoadDevicePreset);
}

void CAmplifierPresetTab::createView()
{
    if (m_view)
        return;
    m_view = new CAmplifierPresetView(this);
    m_delegate = new CAmplifierPresetDelegate(true, this);
    m_model = std::make_unique<CAmplifierPresetModel>();
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_model.get());
    m_view->initSort();
    setColumns(m_model.get(), m_view);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CAmplifierPresetTab::selectionChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CAmplifierPresetTab::onTableSelectionChanged);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, m_view, &CAmplifierPresetView::onRowsInserted);
    connect(m_model.get(), &QAbstractItemModel::columnsInserted, m_view, &CAmplifierPresetView::onColumnsInserted);
    setCurrentView(m_view);
    updateButtons();
}

// ---- Amplifiers ------------------------------------------------------------------------------

void CAmplifierPresetTab::appendAmplifier(const QString &uniqueId)
{
    insertAmplifierAt(uniqueId, amplifierCount());
}

void CAmplifierPresetTab::insertAmplifier(const QString &uniqueId, int column)
{
    Q_UNUSED(column)
    appendAmplifier(uniqueId);
}

void CAmplifierPresetTab::onExternalSelectionChanged(const QList<QVariant> &ids, TableId table)
{
    if (table != TID_ConnectedAmplifiers)
        return;
    QStringList amplifiers;
    for (const QVariant &id : ids)
        amplifiers << id.toString();
    setAmplifiers(amplifiers);
}

void CAmplifierPresetTab::displayedDeviceProperties(QStringList &ids) const
{
    ids << m_model->ids();
}

// ---- Buttons ---------------------------------------------------------------------------------

void CAmplifierPresetTab::updateButtons(const CDevicePropertyKey *changedKey)
{
    CAmplifierPresetTabBar *bar = myTabBar();
    if (!bar)
        return;
    bool save = false;
    bool load = false;
    bool backup = false;
    bool clear = false;
    const auto apply = [&] {
        bar->setSaveBtnEnabled(save);
        bar->setLoadBtnEnabled(load);
        bar->setBkpAndLoadBtnEnabled(backup);
        bar->setClearBtnEnabled(clear);
    };
    // Tuning, Show, Show + locked and the unset mode (as unsigned) allow no preset action.
    if (unsigned(appOpMode) >= unsigned(AOM_Rehearse))
        return apply();
    const QList<int> rows = selectedRows();
    const bool nothing = rows.isEmpty() || m_model->amplifierCount() == 0;
    if (changedKey && !nothing) {
        bool concerned = false;
        for (const int row : rows)
            concerned |= m_model->rowRecordNumber(m_model->index(row, 0)) == changedKey->recordNumber();
        if (!concerned)
            return;
    }
    if (nothing)
        return apply();
    if (rows.count() > 1) {
        clear = true;
        return apply();
    }
    const int slot = m_model->rowRecordNumber(m_model->index(rows.first(), 0));
    bool empty = false;
    bool refused = false;
    for (const QString &amplifier : m_model->amplifiers()) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setUniqueId(QVariant(amplifier));
        Controller::AController *controller = CApplication::controller();
        if (!controller || !controller->getRecord(&device, nullptr) || device.isFileDevice()) {
            refused = true;
            break;
        }
        CDevicePropertyRecord state;
        if (!PresetTabParts::readSlot(amplifier, QStringLiteral("Preset_PresetState"), slot,
                                      CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value, state)) {
            refused = true;
            continue;
        }
        if (!state.isLoaded()) {
            refused = true;
            break;
        }
        if (state.value().toInt() == 0) {
            empty = true;
            break;
        }
    }
    if (!refused) {
        clear = true;
        save = slot < PresetTabParts::kFirstBackupSlot;
        load = !empty;
        backup = !empty && slot < PresetTabParts::kFirstBackupSlot;
    }
    apply();
}

void CAmplifierPresetTab::onTableSelectionChanged(const QItemSelection &selection)
{
    Q_UNUSED(selection)
    updateButtons();
}

// ---- Actions ---------------------------------------------------------------------------------

bool CAmplifierPresetTab::singleSlot(int &slot, QString &slotName) const
{
    const QList<int> rows = selectedRows();
    if (rows.count() != 1)
        return false;
    const QModelIndex index = m_model->index(rows.first(), 0);
    slot = m_model->rowRecordNumber(index);
    m_model->rowRecordSlotName(index, slotName);
    return true;
}

void CAmplifierPresetTab::recheckRows()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_model->checkForDifferentValues(row);
        m_view->updateRow(row);
    }
}

void CAmplifierPresetTab::onSaveDevicePreset()
{
    int slot = 0;
    QString slotName;
    if (!singleSlot(slot, slotName) || slotName.isEmpty())
        return;
    QString name = tr("undefined");
    const QStringList amplifiers = m_model->amplifiers();
    CDevicePropertyRecord state;
    CDevicePropertyRecord stored;
    if (!amplifiers.isEmpty() &&
        PresetTabParts::readSlot(amplifiers.first(), QStringLiteral("Preset_PresetState"), slot,
                                 CDevicePropertyRecord::M_Value, state) &&
        state.value().toInt() == 1 &&
        PresetTabParts::readSlot(amplifiers.first(), QStringLiteral("Preset_PresetName"), slot,
                                 CDevicePropertyRecord::M_Value, stored) &&
        !stored.value().toString().isEmpty())
        name = stored.value().toString();
    if (ADialogOpener::current().openAmplifierPresetSave(slotName, name, this) != QDialog::Accepted)
        return;
    Controller::AController *controller = CApplication::controller();
    for (const QString &amplifier : amplifiers) {
        quint16 deviceId = 0;
        CDeviceKey key;
        if (!controller || !key.fromString(amplifier) || !key.isValid())
            continue;
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
        record.setKey(CDevicePropertyKey(key.deviceId(), 0, QStringLiteral("Preset_PresetName"), quint16(slot)));
        record.setValue(name);
        controller->setProperty(record);
        if (Controller::ADevice *device = PresetTabParts::deviceOf(amplifier, deviceId))
            device->saveDevicePreset(deviceId, QString::number(slot));
    }
}

void CAmplifierPresetTab::onLoadDevicePreset()
{
    int slot = 0;
    QString slotName;
    if (!singleSlot(slot, slotName))
        return;
    if (!PresetTabParts::askYesNo(tr("You are about to recall the selected AmpPreset. This might change the current "
                                     "loudspeaker configuration, output settings, level, etc. \n\nDo you want to "
                                     "proceed?"),
                                  tr("Recall AmpPreset")))
        return;
    for (const QString &amplifier : m_model->amplifiers()) {
        CDevicePropertyRecord state;
        quint16 deviceId = 0;
        if (!PresetTabParts::readSlot(amplifier, QStringLiteral("Preset_PresetState"), slot,
                                      CDevicePropertyRecord::M_Value, state) ||
            state.value().toInt() != 1)
            continue;
        if (Controller::ADevice *device = PresetTabParts::deviceOf(amplifier, deviceId))
            device->loadDevicePreset(deviceId, QString::number(slot), QString());
    }
    recheckRows();
}

void CAmplifierPresetTab::onBackupAndLoadDevicePreset()
{
    int slot = 0;
    QString slotName;
    if (!singleSlot(slot, slotName))
        return;
    QString chosen;
    if (ADialogOpener::current().openAmplifierPresetBackup(slotName, PresetTabParts::kBackupSlots, chosen, nullptr) !=
            QDialog::Accepted ||
        !PresetTabParts::kBackupSlots.contains(chosen))
        return;
    const int backup = PresetTabParts::kFirstBackupSlot + PresetTabParts::kBackupSlots.indexOf(chosen);
    for (const QString &amplifier : m_model->amplifiers()) {
        quint16 deviceId = 0;
        if (Controller::ADevice *device = PresetTabParts::deviceOf(amplifier, deviceId)) {
            device->loadDevicePreset(deviceId, QString::number(slot), QString::number(backup));
            recheckRows();
        }
    }
}

void CAmplifierPresetTab::onClearDevicePreset()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || m_model->amplifierCount() == 0)
        return;
    if (!PresetTabParts::askYesNo(tr("You are about to clear the currently selected AmpPreset%1.\n\nDo you want to "
                                     "proceed?")
                                      .arg(rows.count() > 1 ? QStringLiteral("s") : QString()),
                                  tr("Clear AmpPreset")))
        return;
    QList<int> slotNumbers;
    for (const int row : rows)
        slotNumbers << m_model->rowRecordNumber(m_model->index(row, 0));
    for (const int slot : qAsConst(slotNumbers))
        for (const QString &amplifier : m_model->amplifiers()) {
            quint16 deviceId = 0;
            if (Controller::ADevice *device = PresetTabParts::deviceOf(amplifier, deviceId))
                device->clearDevicePreset(deviceId, QString::number(slot));
        }
}

// ---- Notifications, modes, selection --------------------------------------------------------

void CAmplifierPresetTab::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type == DT_DeviceProperty && addProperty(id))
        resortRows();
}

void CAmplifierPresetTab::onDataAddedList(DataType type, const QVariantList &ids)
{
    if (type != DT_DeviceProperty)
        return;
    // Each record in its row as it comes; the rows sorted once for the batch.
    bool any = false;
    for (const QVariant &id : ids)
        any = addProperty(id) || any;
    if (any)
        resortRows();
}

bool CAmplifierPresetTab::addProperty(const QVariant &id)
{
    if (!m_model || m_model->amplifierCount() == 0)
        return false;
    const CDevicePropertyKey key = CNoticeKey::property(id);
    const QString device = CDeviceKey(key.deviceId()).toString();
    if (m_model->columnOfAmplifier(device) < 0)
        return false;
    m_model->addProperties({ key.toChannelPropertyString() }, device);
    // A slot another amplifier has already: its new value may disagree.
    const int row = m_model->rowOfUniqueId(key.toChannelPropertyString());
    if (row != -1) {
        m_model->checkForDifferentValues(row);
        m_view->updateRow(row);
    }
    return true;
}

void CAmplifierPresetTab::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    Q_UNUSED(extra)
    if (type != DT_DeviceProperty)
        return;
    const CDevicePropertyKey key(id.toString());
    const QString device = CDeviceKey(key.deviceId()).toString();
    if (m_model->amplifiers().contains(device))
        m_model->removeProperties({ key.toChannelPropertyString() }, device);
}

void CAmplifierPresetTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    if (type != DT_DeviceProperty || !m_model || m_model->amplifierCount() == 0)
        return;
    // A copy: the buttons' update below may read other notices' keys.
    const CDevicePropertyKey key = CNoticeKey::property(id);
    if (!propertiesForPresetTab().contains(key.propertyName())
        || m_model->columnOfAmplifier(CDeviceKey(key.deviceId()).toString()) < 0)
        return;
    updateButtons(&key);
    m_view->onDataChanged(type, id, changedMembers, extra);
    m_view->viewport()->update();
}

void CAmplifierPresetTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    AAmplifierColumnsTab::onAppOpModeChanged(oldMode, newMode);
    updateButtons();
}

void CAmplifierPresetTab::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (table != TID_AmplifierPresets)
        return;
    for (const int row : selectedRows())
        items.append(QVariant(m_model->uniqueId(row)));
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
