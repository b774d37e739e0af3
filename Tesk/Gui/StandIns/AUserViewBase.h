#pragma once

// Stand-in (Views I issue).

#include "Gui/StandIns/AViewBase.h"

namespace P7742::GUI::Views {

// The base of the user's views.
class AUserViewBase : public AViewBase
{
    Q_OBJECT

public:
    using AViewBase::AViewBase;
};

} // namespace P7742::GUI::Views
