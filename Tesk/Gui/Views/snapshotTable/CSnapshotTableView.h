#pragma once

// CSnapshotTableView: the snapshot table's view: sorted at first as the facade's column sort
// of the table says (by the name).

#include "Gui/Views/AKindTableView.h"

namespace P7742::GUI::Views::SnapshotTable {

class CSnapshotTableView : public AKindTableView
{
    Q_OBJECT

public:
    explicit CSnapshotTableView(QWidget *parent = nullptr);
    ~CSnapshotTableView() override;

    // The facade's default column kind and order; nothing without a snapshot model.
    void initSort() override;
};

} // namespace P7742::GUI::Views::SnapshotTable
