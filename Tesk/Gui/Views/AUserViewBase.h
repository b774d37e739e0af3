#pragma once
// The base of the user's views (remote views and the large EQ view).

#include "Gui/Views/AViewBase.h"

#include <QPixmap>

namespace P7742::GUI::Views {

class AUserViewBase : public AViewBase
{
    Q_OBJECT

public:
    AUserViewBase(quint64 viewId, QWidget *parent);

    void clearSelection() override;
    bool updateProperties(quint64 changedMembers) override;
    // A picture of the view's content; null here.
    virtual QPixmap contentPixmap();
};

} // namespace P7742::GUI::Views
