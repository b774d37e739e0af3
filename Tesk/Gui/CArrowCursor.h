#pragma once

// CArrowCursor: while it lives, the arrow cursor overrides the application's cursor, so a
// wait cursor of a running operation does not hide a dialog's buttons.

#include <QApplication>

namespace P7742::GUI {

class CArrowCursor
{
public:
    CArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CArrowCursor() { QApplication::restoreOverrideCursor(); }
    CArrowCursor(const CArrowCursor &) = delete;
    CArrowCursor &operator=(const CArrowCursor &) = delete;
};

} // namespace P7742::GUI
