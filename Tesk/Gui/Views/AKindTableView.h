#pragma once

// AKindTableView: a table view over a kind-ordered record model (AKindRecordModel): the
// facade's default sort of the table names a column kind, shown wherever the host put it.
// The views of the amplifier, source group, Tarvex slot and snapshot tables derive from it.

#include "Gui/CTableView.h"

namespace P7742::GUI::Views {

class AKindRecordModel;

class AKindTableView : public CTableView
{
    Q_OBJECT

public:
    explicit AKindTableView(QWidget *parent = nullptr);
    ~AKindTableView() override;

protected:
    // The default sort at the position of the facade's kind (no indicator when the kind is not
    // shown); sorting is on unless the facade's kind is -1. Nothing without the model (the
    // view's own kind of model) or its "tableId".
    void applyKindSort(const AKindRecordModel *model);
};

} // namespace P7742::GUI::Views
