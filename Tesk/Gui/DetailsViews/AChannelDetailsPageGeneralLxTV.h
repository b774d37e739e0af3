#pragma once
// The amplifier family's General page for a Tarvex setup: level, delay and filters are
// read-outs (Displays and LEDs; a value filter 2 stays a Digital), the mute stays a switch.

#include "Gui/DetailsViews/AChannelDetailsPageGeneralLx.h"

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPageGeneralLxTV : public AChannelDetailsPageGeneralLx
{
    Q_OBJECT

public:
    AChannelDetailsPageGeneralLxTV(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

protected:
    void createGainSection() override;
    void createMuteBar() override;
    // A value filter 2 a Digital, filters 1 and 3 Displays; any other filter an LED.
    RemoteControlType filterItemType(int filter, bool value) const override;
};

} // namespace P7742::GUI::DetailsViews
