// The view of the property tables.
#include "APropertiesTableView.h"

namespace P7742::GUI {

APropertiesTableView::APropertiesTableView(QWidget *parent)
    : CTableView(parent)
{
}

} // namespace P7742::GUI
