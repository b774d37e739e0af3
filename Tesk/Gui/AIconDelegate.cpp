// The icon delegates' base.
#include "AIconDelegate.h"

namespace P7742::GUI {

AIconDelegate::AIconDelegate(bool horizontalGridLine, QObject *parent)
    : CTabItemDelegate(horizontalGridLine, parent)
{
}

} // namespace P7742::GUI
