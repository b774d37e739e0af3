// The device properties page: items, values shown, editing switches and the action dispatch.
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Graphics/Items/graphicsEdit.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/CDeviceStringValidator.h"
#include "Gui/CRemIdValidator.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/Views/Tabs/CDevicePropertiesPages.h"
#include "Gui/Views/Tabs/CDevicePropertiesTopBar.h"
#include "Gui/Views/Tabs/DevicePropertiesSection.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"
#include "remoteControl/CRemoteActionData.h"

#include <QLineEdit>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace devicePropertiesPageInternal {

using DeviceType = quorvel::CoreLib::DeviceType;

// Model switches: slot and type, in slot order.
const QPair<int, DeviceType> kModelSwitches[] = {
    { ADevicePropertiesPage::FN_ModelUlvo, DeviceType::Ulvo },   { ADevicePropertiesPage::FN_ModelWendo, DeviceType::Wendo },
    { ADevicePropertiesPage::FN_ModelKelo, DeviceType::Kelo },   { ADevicePropertiesPage::FN_ModelMirra, DeviceType::Mirra },
    { ADevicePropertiesPage::FN_ModelPessa, DeviceType::Pessa }, { ADevicePropertiesPage::FN_ModelTovan, DeviceType::Tovan },
    { ADevicePropertiesPage::FN_ModelHolma, DeviceType::Holma }, { ADevicePropertiesPage::FN_ModelVantor, DeviceType::Vantor },
};

void prepareSwitch(quorvel::Gui::Graphics::Items::CControlData *item, const QString &caption)
{
    item->setLabel(caption, Qt::AlignCenter);
    item->setColorIndex(quorvel::Gui::Graphics::Items::CControlData::CT_MainColor, -1);
    // No half-buttons.
    if (QGraphicsItem *graphics = item->graphicsItem()) {
        if (QGraphicsObject *object = graphics->toGraphicsObject())
            object->setProperty("splitButtonIcon", 0);
    }
}

} // namespace devicePropertiesPageInternal


quint8 ADevicePropertiesPage::ModeTable::toBits(int mode) const
{
    return mode >= 0 && mode < bitsOfMode.size() ? bitsOfMode.at(mode) : quint8(0);
}

int ADevicePropertiesPage::ModeTable::toMode(quint8 bits) const
{
    quint8 lit = 0;
    for (quint8 row : rows) {
        const quint8 inRow = bits & row;
        if (inRow == 0)
            return unmapped;
        lit |= quint8(inRow & -inRow);
    }
    const int mode = bitsOfMode.indexOf(lit);
    return mode < 0 ? unmapped : mode;
}

ADevicePropertiesPage *ADevicePropertiesPage::createPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                         const CPageInfo &pageInfo)
{
    const DeviceType type = definition ? definition->deviceType() : DeviceType::Unknown;
    ADevicePropertiesPage *page = nullptr;
    switch (type) {
    case DeviceType::Mirra:
        page = new CDevicePropertiesMirraPage(parent, definition, pageInfo);
        break;
    case DeviceType::Tovan:
    case DeviceType::Pessa:
        page = new CDevicePropertiesTovanPage(parent, definition, pageInfo);
        break;
    case DeviceType::Ulvo:
    case DeviceType::Wendo:
        page = new CDevicePropertiesWendoPage(parent, definition, pageInfo);
        break;
    default:
        page = new CDevicePropertiesDefaultPage(parent, definition, pageInfo);
        break;
    }
    page->createItems();
    return page;
}

QList<int> ADevicePropertiesPage::modelSwitchSlots(const QList<DeviceType> &models)
{
    QList<int> slotList;
    for (DeviceType type : models) {
        for (const auto &row : devicePropertiesPageInternal::kModelSwitches) {
            if (row.second == type && !slotList.contains(row.first))
                slotList << row.first;
        }
    }
    return slotList;
}

ADevicePropertiesPage::ADevicePropertiesPage(QWidget *parent, ADetailsViewDefinition *definition,
                                             const CPageInfo &pageInfo, const PageData &data)
    : ADetailsPage(parent, definition, pageInfo)
    , m_data(data)
{
    setSlotCount(FN_Count);
    setWorkMode(quorvel::Gui::Graphics::WM_Operate);
}

ADevicePropertiesPage::~ADevicePropertiesPage() = default;

void ADevicePropertiesPage::createItems()
{
    if (m_content || m_topBar || m_bottomBar)
        return;
    createTopBar();
    createContent();
    createBottomBar();
    layOutBetweenBars(m_topBar, m_content, m_bottomBar);
    layoutContent();
}

void ADevicePropertiesPage::createTopBar()
{
    if (!m_topBar)
        m_topBar = new CDevicePropertiesTopBar(mainWidget());
}

void ADevicePropertiesPage::createContent()
{
    if (m_content)
        return;
    m_content = new QGraphicsWidget(mainWidget());
    setPageBody(m_content);
    createContentLeft();
    createContentRight();
}

void ADevicePropertiesPage::createBottomBar()
{
    if (!m_bottomBar)
        m_bottomBar = new DetailsViews::CDetailsControlBar(mainWidget());
}

ADevicePropertiesPage::TextItem *ADevicePropertiesPage::createLabel(const QString &text, QGraphicsItem *parent) const
{
    auto *label = new TextItem(text, parent);
    label->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    return label;
}

ADevicePropertiesPage::CControlData *ADevicePropertiesPage::createSwitch(Function function, const QString &caption,
                                                                         QGraphicsItem *parent)
{
    QGraphicsItem *created = createDummyItem(quorvel::Gui::RCT_Switch, function, parent);
    CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
    if (item)
        devicePropertiesPageInternal::prepareSwitch(item, caption);
    return item;
}

void ADevicePropertiesPage::createContentLeft()
{
    m_nameLabel = createLabel(tr("Device name"), m_content);
    if (QGraphicsItem *name = createDummyItem(quorvel::Gui::RCT_Edit, FN_Name, m_content)) {
        if (auto *edit = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEdit *>(name))
            edit->lineEdit()->setValidator(new CDeviceStringValidator(edit->lineEdit()));
    }
    m_remIdLabel = createLabel(tr("Remote ID"), m_content);
    createDummyItem(quorvel::Gui::RCT_Edit, FN_RemId, m_content);
    m_modelLabel = createLabel(tr("Model"), m_content);
    createDummyItem(quorvel::Gui::RCT_Edit, FN_ModelText, m_content);
    Controller::AController *controller = installedController();
    const QList<DeviceType> models = controller && controller->deviceManager()
                                         ? controller->deviceManager()->supportedDeviceModels()
                                         : QList<DeviceType>();
    for (int function : modelSwitchSlots(models))
        createSwitch(Function(function), quorvel::CoreLib::deviceEnumToString(functionToModel(Function(function))),
                     m_content);
    m_noteLabel = createLabel(QString(), m_content);
    m_noteText = createLabel(QString(), m_content);
    if (auto *edit = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEdit *>(slotItem(FN_RemId)))
        edit->lineEdit()->setValidator(new CRemIdValidator(edit->lineEdit(), m_data.remIdMode));
}

bool ADevicePropertiesPage::isSupportingModel(DeviceType type) const
{
    return m_data.models.contains(type);
}

void ADevicePropertiesPage::bitsToInputMode(quint8 bits, DeviceInputMode &mode) const
{
    mode = m_data.inputModes ? m_data.inputModes->toMode(bits) : 0;
}

void ADevicePropertiesPage::bitsToOutputMode(quint8 bits, OutputMode &mode) const
{
    mode = OutputMode(m_data.outputModes ? m_data.outputModes->toMode(bits) : -1);
}

void ADevicePropertiesPage::inputModeToBits(DeviceInputMode mode, quint8 &bits) const
{
    bits = m_data.inputModes ? m_data.inputModes->toBits(mode) : quint8(0);
}

void ADevicePropertiesPage::outputModeToBits(OutputMode mode, quint8 &bits) const
{
    bits = m_data.outputModes ? m_data.outputModes->toBits(int(mode)) : quint8(0);
}

void ADevicePropertiesPage::onInputModeChange(Function function, CRemoteActionData &data)
{
    if (m_data.inputModes)
        changeInputMode(function, data);
    else
        updateInputModeButtons();
}

void ADevicePropertiesPage::onOutputModeChange(Function function, CRemoteActionData &data)
{
    if (m_data.outputModes)
        changeOutputMode(function, data);
    else
        updateOutputModeButtons();
}

void ADevicePropertiesPage::createModeSection(const char *title, const QList<SectionRow> &rows)
{
    m_sections.push_back(std::make_unique<Section>());
    Section *section = m_sections.back().get();
    section->title = createLabel(tr(title), m_content);
    section->container = new QGraphicsWidget(m_content);
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button));
    for (QGraphicsLineItem *&line : section->lines) {
        line = new QGraphicsLineItem(section->container);
        line->setPen(pen);
    }
    for (const SectionRow &row : rows) {
        section->rowLabels << createLabel(tr(row.label), section->container);
        section->rowButtons << QList<CControlData *>();
    }
    // Buttons column by column: the first button of every row, then the second, ...
    int column = 0;
    bool made = true;
    while (made) {
        made = false;
        for (int r = 0; r < rows.size(); ++r) {
            if (column >= rows.at(r).buttons.size())
                continue;
            made = true;
            const auto &button = rows.at(r).buttons.at(column);
            if (CControlData *item = createSwitch(button.first, button.second, section->container))
                section->rowButtons[r] << item;
        }
        ++column;
    }
}

quint64 ADevicePropertiesPage::uniqueId(Function function) const
{
    return function >= 0 && function < FN_Count ? ADetailsPage::uniqueId(int(function)) : 0;
}

ADevicePropertiesPage::CControlData *ADevicePropertiesPage::slotItem(int function) const
{
    const quint64 id = function >= 0 && function < FN_Count ? ADetailsPage::uniqueId(function) : 0;
    return id ? findItem(id) : nullptr;
}

void ADevicePropertiesPage::setName(const QString &name)
{
    if (CControlData *item = slotItem(FN_Name))
        item->setRemoteValue(name, QVariant(), true);
}

void ADevicePropertiesPage::setId(const CRemId &id)
{
    // No amplifier's id (the invalid one) shows as an empty field, not as "255.63".
    if (CControlData *item = slotItem(FN_RemId))
        item->setRemoteValue(id.isValidId() ? id.toString() : QString(), QVariant(), true);
}

void ADevicePropertiesPage::setModel(DeviceType type)
{
    m_model = type;
    updateModelButtons();
}

void ADevicePropertiesPage::setInputMode(DeviceInputMode mode)
{
    m_inputMode = mode;
    updateInputModeButtons();
}

void ADevicePropertiesPage::setOutputMode(OutputMode mode)
{
    m_outputMode = mode;
    updateOutputModeButtons();
}

void ADevicePropertiesPage::setNameDifferentValues(bool on) { setDifferentValues(uniqueId(FN_Name), on); }
void ADevicePropertiesPage::setIdDifferentValues(bool on) { setDifferentValues(uniqueId(FN_RemId), on); }
void ADevicePropertiesPage::setModelDifferentValues(bool on) { setDifferentValues(uniqueId(FN_ModelUlvo), on); }
void ADevicePropertiesPage::setInputModeDifferentValues(bool on) { setDifferentValues(uniqueId(FN_InputIn12Digital), on); }
void ADevicePropertiesPage::setOutputModeDifferentValues(bool on) { setDifferentValues(uniqueId(FN_OutputAB2Way), on); }

void ADevicePropertiesPage::setSlotsEnabled(int first, int last, bool on)
{
    for (int function = first; function <= last; ++function) {
        if (CControlData *item = slotItem(function))
            item->setItemEnabled(on);
    }
}

void ADevicePropertiesPage::setNameEditingEnabled(bool on) { setSlotsEnabled(FN_Name, FN_Name, on); }
void ADevicePropertiesPage::setIdEditingEnabled(bool on) { setSlotsEnabled(FN_RemId, FN_RemId, on); }

void ADevicePropertiesPage::setModelEditingEnabled(bool on)
{
    for (int function = FN_Model; function <= FN_ModelVantor; ++function) {
        if (CControlData *item = slotItem(function))
            item->setVisible(on);
    }
    if (CControlData *text = slotItem(FN_ModelText))
        text->setVisible(!on);
    if (m_noteLabel)
        m_noteLabel->setVisible(!on);
    if (m_noteText)
        m_noteText->setVisible(!on);
    if (on)
        updateModelButtons();
}

void ADevicePropertiesPage::setInputModeEditingEnabled(bool on)
{
    setSlotsEnabled(FN_InputMode, FN_InputIn34Digital, on);
    if (on)
        updateInputModeButtons();
}

void ADevicePropertiesPage::setOutputModeEditingEnabled(bool on)
{
    setSlotsEnabled(FN_OutputMode, FN_OutputCD2Way, on);
}

void ADevicePropertiesPage::setEditingDisabled()
{
    setNameEditingEnabled(false);
    setIdEditingEnabled(false);
    setModelEditingEnabled(false);
    setInputModeEditingEnabled(false);
    setOutputModeEditingEnabled(false);
}

ADevicePropertiesPage::DeviceType ADevicePropertiesPage::functionToModel(Function function) const
{
    for (const auto &row : devicePropertiesPageInternal::kModelSwitches) {
        if (row.first == function)
            return row.second;
    }
    return DeviceType::Unknown;
}

int ADevicePropertiesPage::modelToFunction(DeviceType type) const
{
    for (const auto &row : devicePropertiesPageInternal::kModelSwitches) {
        if (row.second == type)
            return row.first;
    }
    return -1;
}

void ADevicePropertiesPage::updateModelButtons()
{
    if (CControlData *text = slotItem(FN_ModelText)) {
        const QString name = m_model == DeviceType::Unknown ? QString() : quorvel::CoreLib::deviceEnumToString(m_model);
        text->setRemoteValue(name, QVariant(), false);
    }
    for (int function = FN_Model; function <= FN_ModelVantor; ++function) {
        if (CControlData *item = slotItem(function))
            item->setRemoteValue(int(functionToModel(Function(function)) == m_model), QVariant(), false);
    }
}

void ADevicePropertiesPage::spreadBits(int first, int last, quint8 bits)
{
    quint8 bit = 0x01;
    for (int function = first; function <= last; ++function) {
        CControlData *item = slotItem(function);
        if (!item)
            continue;
        item->setRemoteValue(int((bits & bit) != 0), QVariant(), false);
        bit = quint8(bit << 1);
    }
}

void ADevicePropertiesPage::updateInputModeButtons()
{
    quint8 bits = 0;
    inputModeToBits(m_inputMode, bits);
    spreadBits(FN_InputMode, FN_InputIn34Digital, bits);
}

void ADevicePropertiesPage::updateOutputModeButtons()
{
    quint8 bits = 0;
    outputModeToBits(m_outputMode, bits);
    spreadBits(FN_OutputMode, FN_OutputCD2Way, bits);
}

void ADevicePropertiesPage::emitModeAction(const CRemoteActionData &data, Function key, const QVariant &previous,
                                           const QVariant &value)
{
    CRemoteActionData copy = data;
    copy.previousValue = previous;
    copy.value = value;
    copy.functionKey = QString::number(int(key));
    emit tryAction(copy);
}

void ADevicePropertiesPage::onModelChange(Function function, CRemoteActionData &data)
{
    const DeviceType type = functionToModel(function);
    const DeviceType previous = m_model;
    m_model = type;
    emitModeAction(data, FN_Model, QVariant(uint(previous)), QVariant(uint(type)));
    updateModelButtons();
}

void ADevicePropertiesPage::changeOutputMode(Function function, CRemoteActionData &data)
{
    if (!data.value.toBool()) {
        data.value = data.previousValue;
        data.result = CRemoteActionData::ResultRefused;
    } else {
        quint8 bits = 0;
        outputModeToBits(m_outputMode, bits);
        if (function >= FN_OutputABDual && function <= FN_OutputAB2Way)
            bits = quint8((bits & 0xF8) | (0x01 << (function - FN_OutputABDual)));
        else if (function >= FN_OutputCDDual && function <= FN_OutputCD2Way)
            bits = quint8((bits & 0xC7) | (0x08 << (function - FN_OutputCDDual)));
        OutputMode mode = OutputMode(-1);
        bitsToOutputMode(bits, mode);
        const OutputMode previous = m_outputMode;
        m_outputMode = mode;
        emitModeAction(data, FN_OutputMode, QVariant(int(previous)), QVariant(int(mode)));
    }
    updateOutputModeButtons();
}

void ADevicePropertiesPage::changeInputMode(Function function, CRemoteActionData &data)
{
    if (!data.value.toBool()) {
        data.value = data.previousValue;
        data.result = CRemoteActionData::ResultRefused;
    } else {
        quint8 bits = 0;
        inputModeToBits(m_inputMode, bits);
        if (function == FN_InputIn12Analog || function == FN_InputIn12Digital)
            bits = quint8((bits & 0xFC) | (0x01 << (function - FN_InputIn12Analog)));
        else if (function == FN_InputIn34Analog || function == FN_InputIn34Digital)
            bits = quint8((bits & 0xF3) | (0x04 << (function - FN_InputIn34Analog)));
        DeviceInputMode mode = 0;
        bitsToInputMode(bits, mode);
        const DeviceInputMode previous = m_inputMode;
        m_inputMode = mode;
        emitModeAction(data, FN_InputMode, QVariant(int(previous)), QVariant(int(mode)));
    }
    updateInputModeButtons();
}

void ADevicePropertiesPage::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool number = false;
    const int function = data.functionKey.toInt(&number);
    if (number && function >= FN_Model && function <= FN_ModelVantor)
        onModelChange(Function(function), data);
    else if (number && function >= FN_InputMode && function <= FN_InputIn34Digital)
        onInputModeChange(Function(function), data);
    else if (number && function >= FN_OutputMode && function <= FN_OutputCD2Way)
        onOutputModeChange(Function(function), data);
    else
        ADetailsPage::onTryAction(data);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
