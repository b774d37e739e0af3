// The external-selection content's one default.
#include "Gui/Views/ATabWidgetExternalSelection.h"

namespace P7742::GUI::Views {

void ATabWidgetExternalSelection::onExternalVerticalScrollBarValueChanged(int, TableId) {}

} // namespace P7742::GUI::Views
