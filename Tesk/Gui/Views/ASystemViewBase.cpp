// The system views' base.
#include "Gui/Views/ASystemViewBase.h"

namespace P7742::GUI::Views {

ASystemViewBase::ASystemViewBase(int type, QWidget *parent)
    : AViewBase(quint64(type), parent)
{
}

bool ASystemViewBase::updateProperties(quint64 changedMembers)
{
    return AViewBase::updateProperties(changedMembers);
}

} // namespace P7742::GUI::Views
