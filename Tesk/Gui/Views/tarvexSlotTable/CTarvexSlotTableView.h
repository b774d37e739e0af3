#pragma once

// CTarvexSlotTableView: the Tarvex slot table's view: sorted at first as the facade's column
// sort of the table says (by the slot number).

#include "Gui/Views/AKindTableView.h"

namespace P7742::GUI::Views::TarvexSlotTable {

class CTarvexSlotTableView : public AKindTableView
{
    Q_OBJECT

public:
    explicit CTarvexSlotTableView(QWidget *parent = nullptr);
    ~CTarvexSlotTableView() override;

    // The facade's default column kind and order; nothing without a slot model.
    void initSort() override;
};

} // namespace P7742::GUI::Views::TarvexSlotTable
