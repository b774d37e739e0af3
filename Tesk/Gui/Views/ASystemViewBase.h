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

    // The first of the areas that holds the widget (walking up from it through its parents);
    // null when the widget is null or lies outside them all. A view's help asks it for the
    // widget under the mouse pointer and gives the page of that area.
    static QWidget *areaUnder(const QWidget *widget, const QList<QWidget *> &areas);
};

} // namespace P7742::GUI::Views
