#pragma once
// A tab content that shows details of a selection made in another area.

#include "Gui/Views/ATabWidgetContent.h"

namespace P7742::GUI::Views {

class ATabWidgetExternalSelection : public ATabWidgetContent
{
    Q_OBJECT

public:
    using ATabWidgetContent::ATabWidgetContent;

    virtual void onExternalCurrentTabChanged(P7742::GUI::TableId table) = 0;
    virtual void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) = 0;
    virtual void onExternalVerticalScrollBarValueChanged(int value, P7742::GUI::TableId table);
};

} // namespace P7742::GUI::Views
