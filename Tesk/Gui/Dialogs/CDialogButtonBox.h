#pragma once

// CDialogButtonBox: the button row along the bottom edge of the application's dialogs.

#include <QDialogButtonBox>

namespace P7742::GUI::Dialogs {

class CDialogButtonBox : public QDialogButtonBox
{
    Q_OBJECT

public:
    // Button background, filled; 10 pixels of margin on every side.
    explicit CDialogButtonBox(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Dialogs
