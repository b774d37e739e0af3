// The comparison tab's commands: their enabling, the clipboard watch, Copy and Paste.
#include "CPropertiesAmplifierTab.h"

#include "AmplifierPropertyControls.h"
#include "CPropertiesAmplifierModel.h"
#include "CPropertiesAmplifierTabBar.h"
#include "CPropertiesAmplifierView.h"

#include "CWaitCursor.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "Gui/CClipboardData.h"
#include "Gui/CDeviceClipboardData.h"
#include "dataTypes/DeviceType.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QMimeData>

#include <array>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

using DataModel::CDevicePropertyRecord;

namespace ComparisonClipboardParts {

// Paste order of the property groups; never written: the amplifier's identity on the bus.
enum PasteGroup : int { PG_Never = -1, PG_OutputMode = 0, PG_Setup = 1, PG_Rest = 2 };

PasteGroup pasteGroup(const QString &propertyName)
{
    static const QStringList never = { QStringLiteral("Settings_DeviceId"), QStringLiteral("Settings_SubNet"),
                                       QStringLiteral("Settings_RemoteMode") };
    static const QStringList setup = { QStringLiteral("Settings_DataLinkPreset"), QStringLiteral("Config_SpeakerId"),
                                       QStringLiteral("Config_DelayDim") };
    if (never.contains(propertyName))
        return PG_Never;
    if (propertyName == QLatin1String("Settings_OutputMode"))
        return PG_OutputMode;
    return setup.contains(propertyName) ? PG_Setup : PG_Rest;
}

// The payload bytes under the comparison's format; empty when the clipboard has none.
QByteArray payloadBytes()
{
    QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    const QString format = mimeFormat(MF_AmpPropertyValues);
    return data && data->hasFormat(format) ? data->data(format) : QByteArray();
}

bool readDevice(const QString &amplifier, quint64 members, DataModel::CDeviceRecord &device)
{
    device.setValidMembers(members);
    device.setUniqueId(QVariant(amplifier));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&device, nullptr);
}

bool readProperty(const QString &key, quint64 members, CDevicePropertyRecord &record)
{
    record.setValidMembers(members);
    record.setUniqueId(QVariant(key));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

} // namespace ComparisonClipboardParts

namespace ClipParts = ComparisonClipboardParts;

// ---- Enabling --------------------------------------------------------------------------------

bool CPropertiesAmplifierTab::acceptsPaste(const QString &amplifier, const QString &modelName)
{
    DataModel::CDeviceRecord device;
    if (!ClipParts::readDevice(amplifier, DataModel::CDeviceRecord::M_RemId | DataModel::CDeviceRecord::M_Model, device))
        return false;
    return device.remId().isValidId() &&
           quorvel::CoreLib::deviceEnumToString(device.model()).simplified() == modelName;
}

bool CPropertiesAmplifierTab::canCopy() const
{
    return m_copyAction->isEnabled();
}

bool CPropertiesAmplifierTab::canPaste() const
{
    return m_pasteAction->isEnabled();
}

void CPropertiesAmplifierTab::updateTabBarState()
{
    bool filter = false;
    bool copy = false;
    bool paste = false;
    if (m_view && (appOpMode == AOM_MonitoringOff || appOpMode == AOM_Edit)) {
        filter = true;
        copy = m_model->amplifierCount() == 1 && !selectedRows().isEmpty();
        if (m_clipboardKind == unsigned(MF_AmpPropertyValues)) {
            paste = true;
            for (const QString &amplifier : m_model->amplifiers())
                paste = paste && acceptsPaste(amplifier, m_clipboardModelName);
        }
    }
    m_copyAction->setEnabled(copy);
    m_pasteAction->setEnabled(paste);
    if (CPropertiesAmplifierTabBar *bar = myTabBar()) {
        bar->enableCopy(copy);
        bar->enablePaste(paste);
        bar->enableFilterChange(filter);
    }
    emit commandStateChanged();
}

void CPropertiesAmplifierTab::onClipboardChanged(QClipboard::Mode mode)
{
    Q_UNUSED(mode)
    m_clipboardKind = 0;
    m_clipboardModelName.clear();
    const QByteArray bytes = ClipParts::payloadBytes();
    QDomDocument document;
    if (!bytes.isEmpty() && bytes.size() <= kMaxPasteBytes && CClipboardData::isAcceptableDocument(bytes, false) &&
        document.setContent(bytes)) {
        const QDomNodeList names = document.elementsByTagName(QStringLiteral("m_modelName"));
        if (names.count() == 1) {
            m_clipboardModelName = names.at(0).toElement().text().simplified();
            m_clipboardKind = unsigned(MF_AmpPropertyValues);
        }
    }
    updateTabBarState();
}

// ---- Copy ------------------------------------------------------------------------------------

void CPropertiesAmplifierTab::copy()
{
    const quorvel::Gui::CWaitCursor busy;
    CDeviceClipboardData payload(dynamic_cast<Controller::CController *>(CApplication::controller()));
    const QList<int> rows = selectedRows();
    if (!m_view->selectionModel()->hasSelection() || m_model->amplifierCount() != 1 || rows.isEmpty()) {
        payload.clearClipboard();
        return;
    }
    const QString amplifier = m_model->amplifiers().first();
    payload.setDevice(amplifier);
    int added = 0;
    for (const int row : rows) {
        const QString rowId = m_model->uniqueId(row);
        // A password-type value never goes onto the clipboard, in neither form.
        CDevicePropertyRecord record;
        if (ClipParts::readProperty(QStringLiteral("%1/%2").arg(amplifier, rowId), CDevicePropertyRecord::M_ControlType,
                                    record) &&
            quint32(record.controlType()) == kPasswordControlType)
            continue;
        if (payload.addProperty(rowId, QString()))
            ++added;
    }
    if (added == 0) {
        payload.clearClipboard();
        return;
    }
    payload.toClipboard();
}

// ---- Paste -----------------------------------------------------------------------------------

void CPropertiesAmplifierTab::paste()
{
    const quorvel::Gui::CWaitCursor busy;
    if (ClipParts::payloadBytes().size() > kMaxPasteBytes) {
        qWarning("Paste refused: the clipboard holds more than %d bytes of property values", kMaxPasteBytes);
        return;
    }
    CDeviceClipboardData payload(dynamic_cast<Controller::CController *>(CApplication::controller()));
    if (!payload.fromClipboard() || payload.mime() != unsigned(MF_AmpPropertyValues))
        return;
    DataModel::CDeviceRecord source;
    payload.device(source);
    if (source.model() == quorvel::CoreLib::DeviceType::Unknown)
        return; // a model this program does not know matches no amplifier
    QList<CDevicePropertyRecord> records;
    payload.properties(records);
    if (records.size() > kMaxPasteRecords) {
        qWarning("Paste refused: the clipboard holds %d property values, more than %d", int(records.size()),
                 kMaxPasteRecords);
        return;
    }
    std::array<QList<const CDevicePropertyRecord *>, 3> groups;
    for (const CDevicePropertyRecord &record : qAsConst(records)) {
        const ClipParts::PasteGroup group = ClipParts::pasteGroup(record.propertyName());
        if (group != ClipParts::PG_Never)
            groups[std::size_t(group)].append(&record);
    }
    for (const auto &group : groups)
        for (const CDevicePropertyRecord *record : group)
            pasteRecord(*record, int(source.model()));
}

void CPropertiesAmplifierTab::pasteRecord(const CDevicePropertyRecord &record, int sourceModel)
{
    Controller::AController *controller = CApplication::controller();
    if (!controller)
        return;
    const QString property = record.constKey().toChannelPropertyString();
    for (const QString &amplifier : m_model->amplifiers()) {
        DataModel::CDeviceRecord device;
        if (!ClipParts::readDevice(amplifier, DataModel::CDeviceRecord::M_Model, device) ||
            int(device.model()) != sourceModel)
            continue;
        // Only what the user could edit in the cell: the target's own record decides.
        const QString key = QStringLiteral("%1/%2").arg(amplifier, property);
        CDevicePropertyRecord target;
        if (!ClipParts::readProperty(key, CDevicePropertyRecord::M_Flags, target) || !target.isWriteable() ||
            !target.isEditable()) {
            qInfo("Paste skips %s on %s: not an editable property there", qPrintable(record.propertyName()),
                  qPrintable(amplifier));
            continue;
        }
        controller->setProperty(record.value(), Controller::DG_AmplifierProperty, 3, key);
    }
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
