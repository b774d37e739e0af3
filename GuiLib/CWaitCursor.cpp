#include "CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quorvel::Gui {

namespace {
// Without a GUI application (a console program, a test) there is no cursor to override.
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

CWaitCursor::CWaitCursor()
    : m_active(hasGuiApplication())
{
    if (m_active)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace quorvel::Gui
