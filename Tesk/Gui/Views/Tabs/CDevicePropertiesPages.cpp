// The model families' device properties pages: their models, sections and mode tables.
#include "Gui/Views/Tabs/CDevicePropertiesPages.h"

#include <algorithm>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace devicePropertiesPagesInternal {

using DeviceType = quorvel::CoreLib::DeviceType;
using Page = ADevicePropertiesPage;

// Output of the two-channel Mirra: one row.
const Page::ModeTable kMirraOutput { { 0x01, 0x02, 0x04 }, { 0x07 }, -1 };
// Output of the four-channel models: A/B in bits 0x07, C/D in 0x38.
const Page::ModeTable kFourChannelOutput { { 0x09, 0x0A, 0x0C, 0x11, 0x21, 0x12, 0x14, 0x22, 0x24 }, { 0x07, 0x38 }, -1 };
// Input of the Tovan page: IN 1/2 in bits 0x03, IN 3/4 in 0x0C; mode 0 lights nothing.
const Page::ModeTable kTovanInput { { 0x00, 0x05, 0x06, 0x09, 0x0A }, { 0x03, 0x0C }, 0 };

const char *const kDual = "Dual Channel";
const char *const kMix = "Mix Top/Sub";
const char *const kTwoWay = "2-Way Active";

bool servesModel(std::initializer_list<DeviceType> models, DeviceType type)
{
    return std::find(models.begin(), models.end(), type) != models.end();
}

} // namespace devicePropertiesPagesInternal

using namespace devicePropertiesPagesInternal;

// --- default page ---

CDevicePropertiesDefaultPage::CDevicePropertiesDefaultPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                           const CPageInfo &pageInfo)
    : ADevicePropertiesPage(parent, definition, pageInfo)
{
}

bool CDevicePropertiesDefaultPage::isSupportingModel(DeviceType type) const
{
    return servesModel({ DeviceType::Unknown, DeviceType::Holma, DeviceType::Kelo, DeviceType::Vantor }, type);
}

void CDevicePropertiesDefaultPage::bitsToInputMode(quint8, DeviceInputMode &mode) const { mode = 0; }
void CDevicePropertiesDefaultPage::bitsToOutputMode(quint8, OutputMode &mode) const { mode = OutputMode(-1); }
void CDevicePropertiesDefaultPage::inputModeToBits(DeviceInputMode, quint8 &bits) const { bits = 0; }
void CDevicePropertiesDefaultPage::outputModeToBits(OutputMode, quint8 &bits) const { bits = 0; }

void CDevicePropertiesDefaultPage::createContentLeft()
{
    ADevicePropertiesPage::createContentLeft();
    setRemIdValidator(CRemId::RemIdMode::Can);
}

void CDevicePropertiesDefaultPage::createContentRight() {}
void CDevicePropertiesDefaultPage::layoutContentRight(const QRectF &) {}
void CDevicePropertiesDefaultPage::onInputModeChange(Function, CRemoteActionData &) { updateInputModeButtons(); }
void CDevicePropertiesDefaultPage::onOutputModeChange(Function, CRemoteActionData &) { updateOutputModeButtons(); }

// --- Mirra page ---

CDevicePropertiesMirraPage::CDevicePropertiesMirraPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : ADevicePropertiesPage(parent, definition, pageInfo)
{
}

bool CDevicePropertiesMirraPage::isSupportingModel(DeviceType type) const { return type == DeviceType::Mirra; }
void CDevicePropertiesMirraPage::bitsToInputMode(quint8, DeviceInputMode &mode) const { mode = 0; }
void CDevicePropertiesMirraPage::inputModeToBits(DeviceInputMode, quint8 &bits) const { bits = 0; }

void CDevicePropertiesMirraPage::bitsToOutputMode(quint8 bits, OutputMode &mode) const
{
    mode = OutputMode(kMirraOutput.toMode(bits));
}

void CDevicePropertiesMirraPage::outputModeToBits(OutputMode mode, quint8 &bits) const
{
    bits = kMirraOutput.toBits(int(mode));
}

void CDevicePropertiesMirraPage::createContentLeft()
{
    ADevicePropertiesPage::createContentLeft();
    setRemIdValidator(CRemId::RemIdMode::Can);
}

void CDevicePropertiesMirraPage::createContentRight() { createOutputModeSection(); }

void CDevicePropertiesMirraPage::createOutputModeSection()
{
    createModeSection(QT_TR_NOOP("Output mode"),
                      { { QT_TR_NOOP("A/B"), { { FN_OutputABDual, kDual }, { FN_OutputABMix, kMix }, { FN_OutputAB2Way, kTwoWay } } } });
}

void CDevicePropertiesMirraPage::layoutContentRight(const QRectF &column)
{
    layoutModeSection(0, column, std::max(0.3 * column.height(), 20.0));
}

void CDevicePropertiesMirraPage::onInputModeChange(Function, CRemoteActionData &) { updateInputModeButtons(); }
void CDevicePropertiesMirraPage::onOutputModeChange(Function function, CRemoteActionData &data)
{
    changeOutputMode(function, data);
}

// --- Tovan page ---

CDevicePropertiesTovanPage::CDevicePropertiesTovanPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : ADevicePropertiesPage(parent, definition, pageInfo)
{
}

bool CDevicePropertiesTovanPage::isSupportingModel(DeviceType type) const
{
    return servesModel({ DeviceType::Tovan, DeviceType::Pessa }, type);
}

void CDevicePropertiesTovanPage::bitsToInputMode(quint8 bits, DeviceInputMode &mode) const
{
    mode = kTovanInput.toMode(bits);
}

void CDevicePropertiesTovanPage::inputModeToBits(DeviceInputMode mode, quint8 &bits) const
{
    bits = kTovanInput.toBits(mode);
}

void CDevicePropertiesTovanPage::bitsToOutputMode(quint8 bits, OutputMode &mode) const
{
    mode = OutputMode(kFourChannelOutput.toMode(bits));
}

void CDevicePropertiesTovanPage::outputModeToBits(OutputMode mode, quint8 &bits) const
{
    bits = kFourChannelOutput.toBits(int(mode));
}

void CDevicePropertiesTovanPage::createContentLeft()
{
    ADevicePropertiesPage::createContentLeft();
    setRemIdValidator(CRemId::RemIdMode::RemId);
}

void CDevicePropertiesTovanPage::createContentRight()
{
    createInputModeSection();
    createOutputModeSection();
}

void CDevicePropertiesTovanPage::createInputModeSection()
{
    // Made column by column: 14, 16, then 15, 17.
    createModeSection(QT_TR_NOOP("Input mode"),
                      { { QT_TR_NOOP("IN 1/2"), { { FN_InputIn12Analog, "Analog" }, { FN_InputIn12Digital, "Digital" } } },
                        { QT_TR_NOOP("IN 3/4"), { { FN_InputIn34Analog, "Analog" }, { FN_InputIn34Digital, "Digital" } } } });
}

void CDevicePropertiesTovanPage::createOutputModeSection()
{
    createModeSection(QT_TR_NOOP("Output mode"),
                      { { QT_TR_NOOP("A/B"), { { FN_OutputABDual, kDual }, { FN_OutputABMix, kMix }, { FN_OutputAB2Way, kTwoWay } } },
                        { QT_TR_NOOP("C/D"), { { FN_OutputCDDual, kDual }, { FN_OutputCDMix, kMix }, { FN_OutputCD2Way, kTwoWay } } } });
}

void CDevicePropertiesTovanPage::layoutContentRight(const QRectF &column)
{
    const qreal inputBottom = layoutModeSection(0, column, 10);
    layoutModeSection(1, column, std::max(0.3 * column.height(), inputBottom + 20));
}

void CDevicePropertiesTovanPage::onInputModeChange(Function function, CRemoteActionData &data)
{
    changeInputMode(function, data);
}

void CDevicePropertiesTovanPage::onOutputModeChange(Function function, CRemoteActionData &data)
{
    changeOutputMode(function, data);
}

// --- Wendo page ---

CDevicePropertiesWendoPage::CDevicePropertiesWendoPage(QWidget *parent, ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : CDevicePropertiesTovanPage(parent, definition, pageInfo)
{
}

bool CDevicePropertiesWendoPage::isSupportingModel(DeviceType type) const
{
    return servesModel({ DeviceType::Ulvo, DeviceType::Wendo }, type);
}

void CDevicePropertiesWendoPage::createInputModeSection() {}

void CDevicePropertiesWendoPage::layoutContentRight(const QRectF &column)
{
    layoutModeSection(0, column, std::max(0.3 * column.height(), 20.0));
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
