#include "Gui/Dialogs/CDialogButtonBox.h"

namespace P7742::GUI::Dialogs {

CDialogButtonBox::CDialogButtonBox(QWidget *parent)
    : QDialogButtonBox(parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setContentsMargins(10, 10, 10, 10);
}

} // namespace P7742::GUI::Dialogs
