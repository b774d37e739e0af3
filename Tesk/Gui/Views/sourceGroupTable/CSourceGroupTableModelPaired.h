#pragma once

// CSourceGroupTableModelPaired: the source group table of the Tarvex source selection: the
// groups' names only.

#include "ASourceGroupTableModel.h"

namespace P7742::GUI::Views::SourceGroupTable {

class CSourceGroupTableModelPaired : public ASourceGroupTableModel
{
    Q_OBJECT

public:
    explicit CSourceGroupTableModelPaired(const QStringList &ids, QObject *parent = nullptr);
    ~CSourceGroupTableModelPaired() override;

    // Display and edit roles of the name column: the group's name; nothing otherwise.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace P7742::GUI::Views::SourceGroupTable
