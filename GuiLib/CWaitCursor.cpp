#include "CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quorvel::Gui {

CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace quorvel::Gui
