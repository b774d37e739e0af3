// The model families' device properties pages: their data and their mode sections.
#include "Gui/Views/Tabs/CDevicePropertiesPages.h"

#include "Controller/P7742Text.h"

#include <algorithm>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace devicePropertiesPagesInternal {

using DeviceType = quorvel::CoreLib::DeviceType;
using Page = ADevicePropertiesPage;
using RemIdMode = Page::CRemId::RemIdMode;

// Output of the two-channel Mirra: one row.
const Page::ModeTable kMirraOutput { { 0x01, 0x02, 0x04 }, { 0x07 }, -1 };
// Output of the four-channel models: A/B in bits 0x07, C/D in 0x38.
const Page::ModeTable kFourChannelOutput { { 0x09, 0x0A, 0x0C, 0x11, 0x21, 0x12, 0x14, 0x22, 0x24 },
                                           { 0x07, 0x38 },
                                           -1 };
// Input of the Tovan page: IN 1/2 in bits 0x03, IN 3/4 in 0x0C; mode 0 lights nothing.
const Page::ModeTable kTovanInput { { 0x00, 0x05, 0x06, 0x09, 0x0A }, { 0x03, 0x0C }, 0 };

const Page::PageData kDefaultData { { DeviceType::Unknown, DeviceType::Holma, DeviceType::Kelo,
                                      DeviceType::Vantor },
                                    nullptr,
                                    nullptr,
                                    RemIdMode::Can };
const Page::PageData kMirraData { { DeviceType::Mirra }, nullptr, &kMirraOutput, RemIdMode::Can };
const Page::PageData kTovanData {
    { DeviceType::Tovan, DeviceType::Pessa }, &kTovanInput, &kFourChannelOutput, RemIdMode::RemId
};
// Inherits the Tovan input table, though it shows no input buttons.
const Page::PageData kWendoData {
    { DeviceType::Ulvo, DeviceType::Wendo }, &kTovanInput, &kFourChannelOutput, RemIdMode::RemId
};

// An output mode button's caption: the text of its pairing as the amplifier lists name the
// mode (one text for a mode everywhere).
QString pairing(int mode)
{
    return P7742Text::outputMode(mode, 2);
}

} // namespace devicePropertiesPagesInternal

CDevicePropertiesDefaultPage::CDevicePropertiesDefaultPage(QWidget *parent,
                                                           ADetailsViewDefinition *definition,
                                                           const CPageInfo &pageInfo)
    : ADevicePropertiesPage(parent, definition, pageInfo,
                            devicePropertiesPagesInternal::kDefaultData)
{ }

void CDevicePropertiesDefaultPage::createContentRight() { }
void CDevicePropertiesDefaultPage::layoutContentRight(const QRectF &) { }

CDevicePropertiesMirraPage::CDevicePropertiesMirraPage(QWidget *parent,
                                                       ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : ADevicePropertiesPage(parent, definition, pageInfo, devicePropertiesPagesInternal::kMirraData)
{ }

void CDevicePropertiesMirraPage::createContentRight()
{
    createOutputModeSection();
}

void CDevicePropertiesMirraPage::createOutputModeSection()
{
    createModeSection(
        QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage",
                          "Output mode"),
        { { QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage", "A/B"),
            { { FN_OutputABDual, devicePropertiesPagesInternal::pairing(0) },
              { FN_OutputABMix, devicePropertiesPagesInternal::pairing(1) },
              { FN_OutputAB2Way, devicePropertiesPagesInternal::pairing(2) } } } });
}

void CDevicePropertiesMirraPage::layoutContentRight(const QRectF &column)
{
    layoutModeSection(0, column, std::max(0.3 * column.height(), 20.0));
}

CDevicePropertiesTovanPage::CDevicePropertiesTovanPage(QWidget *parent,
                                                       ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : CDevicePropertiesTovanPage(parent, definition, pageInfo,
                                 devicePropertiesPagesInternal::kTovanData)
{ }

CDevicePropertiesTovanPage::CDevicePropertiesTovanPage(QWidget *parent,
                                                       ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo,
                                                       const PageData &data)
    : ADevicePropertiesPage(parent, definition, pageInfo, data)
{ }

void CDevicePropertiesTovanPage::createContentRight()
{
    createInputModeSection();
    createOutputModeSection();
}

void CDevicePropertiesTovanPage::createInputModeSection()
{
    // Made column by column: 14, 16, then 15, 17.
    createModeSection(
        QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage",
                          "Input mode"),
        { { QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage",
                              "IN 1/2"),
            { { FN_InputIn12Analog, QStringLiteral("Analog") }, { FN_InputIn12Digital, QStringLiteral("Digital") } } },
          { QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage",
                              "IN 3/4"),
            { { FN_InputIn34Analog, QStringLiteral("Analog") }, { FN_InputIn34Digital, QStringLiteral("Digital") } } } });
}

void CDevicePropertiesTovanPage::createOutputModeSection()
{
    createModeSection(
        QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage",
                          "Output mode"),
        { { QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage", "A/B"),
            { { FN_OutputABDual, devicePropertiesPagesInternal::pairing(0) },
              { FN_OutputABMix, devicePropertiesPagesInternal::pairing(1) },
              { FN_OutputAB2Way, devicePropertiesPagesInternal::pairing(2) } } },
          { QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::DevicesTabs::ADevicePropertiesPage", "C/D"),
            { { FN_OutputCDDual, devicePropertiesPagesInternal::pairing(0) },
              { FN_OutputCDMix, devicePropertiesPagesInternal::pairing(1) },
              { FN_OutputCD2Way, devicePropertiesPagesInternal::pairing(2) } } } });
}

void CDevicePropertiesTovanPage::layoutContentRight(const QRectF &column)
{
    const qreal inputBottom = layoutModeSection(0, column, 10);
    layoutModeSection(1, column, std::max(0.3 * column.height(), inputBottom + 20));
}

CDevicePropertiesWendoPage::CDevicePropertiesWendoPage(QWidget *parent,
                                                       ADetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : CDevicePropertiesTovanPage(parent, definition, pageInfo,
                                 devicePropertiesPagesInternal::kWendoData)
{ }

void CDevicePropertiesWendoPage::createInputModeSection() { }

void CDevicePropertiesWendoPage::layoutContentRight(const QRectF &column)
{
    layoutModeSection(0, column, std::max(0.3 * column.height(), 20.0));
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
