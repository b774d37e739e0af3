// The user views' base.
#include "Gui/Views/AUserViewBase.h"

namespace P7742::GUI::Views {

AUserViewBase::AUserViewBase(quint64 viewId, QWidget *parent)
    : AViewBase(viewId, parent)
{
}

void AUserViewBase::clearSelection() {}

bool AUserViewBase::updateProperties(quint64 changedMembers)
{
    return AViewBase::updateProperties(changedMembers);
}

QPixmap AUserViewBase::contentPixmap()
{
    return QPixmap();
}

} // namespace P7742::GUI::Views
