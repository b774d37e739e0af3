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

QWidget *ASystemViewBase::areaUnder(const QWidget *widget, const QList<QWidget *> &areas)
{
    for (; widget; widget = widget->parentWidget()) {
        for (QWidget *area : areas) {
            if (area && widget == area)
                return area;
        }
    }
    return nullptr;
}

} // namespace P7742::GUI::Views
