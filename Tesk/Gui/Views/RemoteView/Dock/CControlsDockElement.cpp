// The palette: its button table, the grid, texts and icons.
#include "CControlsDockElement.h"

#include "CRemoteControlDragButton.h"
#include "Controller/P7742Text.h"
#include "CQuorvelStyle.h"

#include <QGridLayout>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

using namespace quorvel::Gui;

struct PaletteButtonRow
{
    RemoteControlType type;
    int row;
    int column;
    const char *icon; // below ":/images/RemoteView/ControlsWidget/"
};

// In creation order.
const PaletteButtonRow kPaletteButtons[CControlsDockElement::ButtonCount] = {
    { RCT_Channel, 0, 0, "controlDeviceChannel_16x14.png" },
    { RCT_Fader, 0, 1, "controlFader_16x14.png" },
    { RCT_Digital, 1, 2, "controlDigital_16x14.png" },
    { RCT_Meter, 0, 2, "controlMeter_16x14.png" },
    { RCT_Switch, 1, 0, "controlSwitch_16x14.png" },
    { RCT_SwitchRadio, 1, 1, "controlSwitchRadio_16x14.png" },
    { RCT_List, 2, 0, "controlList_16x14.png" },
    { RCT_Eq, 2, 1, "controlEQ_16x14.png" },
    { RCT_Led, 2, 2, "controlLED_16x14.png" },
    { RCT_Display, 3, 0, "controlDisplay_16x14.png" },
    { RCT_Line, 3, 2, "controlLine_16x14.png" },
    { RCT_Frame, 4, 0, "controlFrame_16x14.png" },
    { RCT_Picture, 4, 1, "controlPicture_16x14.png" },
    { RCT_Logo, 4, 2, "controlCompanyLogo_16x14.png" },
    { RCT_Text, 3, 1, "controlText_16x14.png" },
};

} // namespace

CControlsDockElement::CControlsDockElement(QWidget *parent)
    : CStyleWidget(parent)
{
    setupUi();
    retranslateUi();
}

CRemoteControlDragButton *CControlsDockElement::button(quorvel::Gui::RemoteControlType type) const
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (kPaletteButtons[i].type == type)
            return m_buttons[i];
    }
    return nullptr;
}

void CControlsDockElement::setupUi()
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i] = new CRemoteControlDragButton(kPaletteButtons[i].type, QIcon(), QString(), nullptr);
    updateStyleSettings(nullptr);
    for (int i = 0; i < ButtonCount; ++i)
        grid->addWidget(m_buttons[i], kPaletteButtons[i].row, kPaletteButtons[i].column);
    grid->setSpacing(1);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setAlignment(Qt::AlignTop);
    setLayout(grid);
}

void CControlsDockElement::retranslateUi()
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (m_buttons[i])
            m_buttons[i]->setText(P7742Text::remoteItemName(kPaletteButtons[i].type));
    }
}

void CControlsDockElement::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    for (int i = 0; i < ButtonCount; ++i) {
        if (!m_buttons[i])
            continue;
        const QString path = QStringLiteral(":/images/RemoteView/ControlsWidget/")
                             + QLatin1String(kPaletteButtons[i].icon);
        m_buttons[i]->setIcon(QIcon(CQuorvelStyle::resourcePath(path)));
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
