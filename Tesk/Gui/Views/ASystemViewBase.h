#pragma once
// The base of the built-in system views: constructed with the parent only, its view type as
// its first view id.

#include "Gui/Views/AViewBase.h"

namespace P7742::GUI::Views {

class ASystemViewBase : public AViewBase
{
    Q_OBJECT

public:
    ASystemViewBase(int type, QWidget *parent);

    bool updateProperties(quint64 changedMembers) override;
};

} // namespace P7742::GUI::Views
