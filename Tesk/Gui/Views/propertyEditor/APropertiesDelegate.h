#pragma once

// APropertiesDelegate: the delegate of the property tables (grid lines drawn); loads a
// property cell's value into its CPropertiesEditor's control.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI {

class APropertiesDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit APropertiesDelegate(QObject *parent = nullptr);

    // The control follows the cell without writing back; it is enabled exactly when the
    // cell is editable (the display-only switch, type 8, stays disabled).
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
};

} // namespace P7742::GUI
