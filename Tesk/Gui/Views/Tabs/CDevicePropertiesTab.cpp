// The editable device properties tab: page choice, what the page shows and the records of edits.
#include "Gui/Views/Tabs/CDevicePropertiesTab.h"

#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/CRemIdValidator.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"
#include "Types/DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "remoteControl/CRemoteActionData.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

using DataModel::CDeviceRecord;

namespace devicePropertiesTabInternal {

// "subnet.device" of decimal digits only, naming one amplifier (not a subnet's broadcast id):
// the plain parse reads a part that is no number as 0, which would hand "2.x" on as 2.00.
bool parseRemId(const QString &text, CDeviceRecord::RemId &remId)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    uint subnet = 0;
    uint device = 0;
    if (parts.size() != 2 || !CRemIdValidator::decimalNumber(parts.at(0), subnet)
        || !CRemIdValidator::decimalNumber(parts.at(1), device) || subnet > 255 || device > 63)
        return false;
    remId = CDeviceRecord::RemId(quint8(subnet), quint8(device));
    return remId.isRemId();
}

} // namespace devicePropertiesTabInternal

CDevicePropertiesTab::CDevicePropertiesTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
{
    setupUi();
}

CDevicePropertiesTab::~CDevicePropertiesTab()
{
    clear();
    // The page refers to the definition: it goes first.
    delete currentViewContent();
}

void CDevicePropertiesTab::setupUi()
{
    setTabBar(nullptr);
    createPage(DeviceType::Unknown);
    clear();
    recreateContent({}, TID_None);
}

ADevicePropertiesPage *CDevicePropertiesTab::currentViewContent() const
{
    return qobject_cast<ADevicePropertiesPage *>(currentView());
}

void CDevicePropertiesTab::clear()
{
    if (ADevicePropertiesPage *page = currentViewContent()) {
        page->setName(QString());
        page->setNameDifferentValues(false);
    }
    m_tableId = TID_None;
    m_selectedIds.clear();
}

void CDevicePropertiesTab::createPage(DeviceType type)
{
    ADevicePropertiesPage *current = currentViewContent();
    if (current && current->isSupportingModel(type))
        return;
    if (current) {
        setCurrentView(nullptr);
        delete current;
    }
    const CPageInfo info(CPageInfo::PT_Device);
    if (!m_viewDefinition)
        m_viewDefinition = std::make_unique<CDeviceDetailsViewDefinition>();
    m_viewDefinition->setDeviceType(type);
    ADevicePropertiesPage *page = ADevicePropertiesPage::createPage(this, m_viewDefinition.get(), info);
    setCurrentView(page);
    page->viewport()->ungrabGesture(Qt::PanGesture);
    connect(page, &ADevicePropertiesPage::tryAction, this, &CDevicePropertiesTab::onTryAction);
}

void CDevicePropertiesTab::showNothingEditable()
{
    clear();
    showEmptyPage();
    currentViewContent()->setEditingDisabled();
}

void CDevicePropertiesTab::showEmptyPage()
{
    // The page of the last amplifier may stay (it takes the unknown model too): nothing of
    // that amplifier stays on it.
    createPage(DeviceType::Unknown);
    ADevicePropertiesPage *page = currentViewContent();
    page->setName(QString());
    page->setNameDifferentValues(false);
    page->setId(CDeviceRecord::RemId(CDeviceRecord::RemId::InvalidId));
    page->setModel(DeviceType::Unknown);
    page->setModelDifferentValues(false);
    page->setModelEditingEnabled(false);
    page->setInputMode(0);
    page->setInputModeDifferentValues(false);
    page->setOutputMode(DataModel::OutputMode(-1));
    page->setOutputModeDifferentValues(false);
}

void CDevicePropertiesTab::recreateContent(const QList<QVariant> &selection, TableId table)
{
    if (appOpMode != AOM_Edit) {
        showNothingEditable();
        return;
    }
    QList<QVariant> ids = selection;
    if (table == TID_None)
        table = deviceAreaSelection()(ids);
    m_tableId = table;
    m_selectedIds = ids;
    if (table != TID_AmplifiersInProject || ids.isEmpty()) {
        showNothingEditable();
        return;
    }

    bool found = false;
    bool modelEditable = false;
    bool nameDiffers = false, modelDiffers = false, inputDiffers = false, outputDiffers = false;
    CDeviceRecord first;
    for (const QVariant &id : qAsConst(ids)) {
        CDeviceRecord record;
        record.setRemId(CDeviceRecord::RemId(CDeviceRecord::RemId::InvalidId));
        record.setValidMembers(kDeviceMembers);
        emit deviceData(id, &record);
        if (!record.remId().isValidId())
            continue;
        bool editable = false;
        emit deviceModelEditable(id, editable);
        if (!found) {
            found = true;
            first.setName(record.name());
            first.setRemId(record.remId());
            first.setModel(record.model());
            first.setInputMode2(record.inputMode2());
            first.setOutputMode(record.outputMode());
            modelEditable = editable;
            continue;
        }
        nameDiffers = nameDiffers || record.name() != first.name();
        modelDiffers = modelDiffers || record.model() != first.model();
        inputDiffers = inputDiffers || record.inputMode2() != first.inputMode2();
        outputDiffers = outputDiffers || record.outputMode() != first.outputMode();
        modelEditable = modelEditable && editable;
    }

    if (!found) {
        showEmptyPage();
        return;
    }

    createPage(first.model());
    ADevicePropertiesPage *page = currentViewContent();
    page->setName(first.name());
    page->setNameDifferentValues(nameDiffers);
    page->setNameEditingEnabled(true);
    page->setId(first.remId());
    page->setIdEditingEnabled(ids.size() == 1);
    page->setModel(first.model());
    page->setModelDifferentValues(modelDiffers && modelEditable);
    page->setModelEditingEnabled(modelEditable);
    page->setInputMode(first.inputMode2());
    page->setInputModeDifferentValues(inputDiffers && !modelDiffers);
    page->setInputModeEditingEnabled(!modelDiffers);
    page->setOutputMode(first.outputMode());
    page->setOutputModeDifferentValues(outputDiffers && !modelDiffers);
    page->setOutputModeEditingEnabled(!modelDiffers);
}

void CDevicePropertiesTab::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool number = false;
    const uint function = data.functionKey.toUInt(&number);
    if (!number)
        return;
    const QVariant value = data.value;
    CDeviceRecord::RemId remId;
    switch (function) {
    case ADevicePropertiesPage::FN_Name:
    case ADevicePropertiesPage::FN_Model:
    case ADevicePropertiesPage::FN_InputMode:
    case ADevicePropertiesPage::FN_OutputMode:
        break;
    case ADevicePropertiesPage::FN_RemId:
        if (!devicePropertiesTabInternal::parseRemId(value.toString(), remId))
            return;
        break;
    default:
        return;
    }
    for (const QVariant &id : qAsConst(m_selectedIds)) {
        auto *record = new CDeviceRecord;
        record->clearValidMembers();
        switch (function) {
        case ADevicePropertiesPage::FN_Name:
            record->setName(value.toString());
            break;
        case ADevicePropertiesPage::FN_Model:
            record->setModel(DeviceType(value.toUInt()));
            break;
        case ADevicePropertiesPage::FN_RemId:
            record->setRemId(remId);
            break;
        case ADevicePropertiesPage::FN_InputMode:
            record->setInputMode2(value.toInt());
            break;
        default:
            record->setOutputMode(DataModel::OutputMode(value.toInt()));
            break;
        }
        // From here the receiver owns the record.
        emit setDeviceData(id, record);
    }
}

void CDevicePropertiesTab::clearSelection(TableId) const {}
TableId CDevicePropertiesTab::currentTableId() const { return TID_DeviceProperties; }
QList<TableId> CDevicePropertiesTab::tableIds() const { return { TID_DeviceProperties }; }
void CDevicePropertiesTab::selectedItems(QList<QVariant> &, TableId) const {}
void CDevicePropertiesTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CDevicePropertiesTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    recreateContent({}, TID_None);
}

void CDevicePropertiesTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (int(type) != 1 || !(changedMembers & kDeviceMembers))
        return;
    // Ids arrive as numbers or as text: compared as text.
    const QString text = id.toString();
    for (const QVariant &selected : qAsConst(m_selectedIds)) {
        if (selected.toString() == text) {
            recreateContent({}, TID_None);
            return;
        }
    }
}

void CDevicePropertiesTab::onDataAdded(DataType, const QVariant &, QVariant) {}
void CDevicePropertiesTab::onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) {}
void CDevicePropertiesTab::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CDevicePropertiesTab::onExternalCurrentTabChanged(TableId)
{
    recreateContent({}, TID_None);
}

void CDevicePropertiesTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    recreateContent(selection, table);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
