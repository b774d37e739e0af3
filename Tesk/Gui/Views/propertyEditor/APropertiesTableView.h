#pragma once

// APropertiesTableView: the view of the property tables; a record table view.

#include "Gui/CTableView.h"

namespace P7742::GUI {

class APropertiesTableView : public CTableView
{
    Q_OBJECT

public:
    explicit APropertiesTableView(QWidget *parent = nullptr);
};

} // namespace P7742::GUI
