#pragma once

// CSourceGroupTableView: the source group tables' view: sorted at first as the facade's
// column sort of the table says (by the name).

#include "Gui/Views/AKindTableView.h"

namespace P7742::GUI::Views::SourceGroupTable {

class CSourceGroupTableView : public AKindTableView
{
    Q_OBJECT

public:
    explicit CSourceGroupTableView(QWidget *parent = nullptr);
    ~CSourceGroupTableView() override;

    // The facade's default column kind and order; nothing without a source group model.
    void initSort() override;
};

} // namespace P7742::GUI::Views::SourceGroupTable
