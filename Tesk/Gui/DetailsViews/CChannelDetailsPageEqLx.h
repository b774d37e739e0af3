#pragma once
// The EQ page of the amplifier family: keys 1, 15 and 16 of the EQ graphs switch between the
// overview, EQ1 and EQ2 on the page; "ShowLargeEq" names the view shown.

#include "Gui/DetailsViews/CChannelDetailsPageEq.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageEqLx : public CChannelDetailsPageEq
{
    Q_OBJECT

public:
    using CChannelDetailsPageEq::CChannelDetailsPageEq;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
};

} // namespace P7742::GUI::DetailsViews
