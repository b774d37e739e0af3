#pragma once

// What several dialogs share: the application's GUI interface, the help connection of a
// dialog that makes its own, the error box ("Error", OK, warning type) and the status
// images at the colour mode of the moment.

#include <QDialogButtonBox>
#include <QMetaObject>
#include <QString>

#include <initializer_list>
#include <vector>

class QPixmap;
class QPushButton;
class QWidget;

namespace P7742::Controller {
class AGuiInterface;
}

namespace P7742::GUI::Dialogs {

class CDialog;

namespace DialogSupport {

// The GUI interface the application object holds; null without one.
Controller::AGuiInterface *guiInterface();

// Connects the dialog's helpRequested to the GUI interface's emitHelpRequest; an empty
// connection without a GUI interface. The dialog disconnects it in its destructor.
QMetaObject::Connection connectHelp(CDialog *dialog);

// The error box of the dialogs: title "Error", the OK button, message type 4 (warning).
void showError(const QString &text);
// A message with the OK button only, of the type (an AGuiInterface::MessageType).
void showMessage(const QString &text, const QString &title, int type);

// The image at path (":/quorvel/icons/..."), for the current colour mode, as a size x size
// pixmap.
QPixmap statusPixmap(const QString &path, int size);

// The Shadow role of every colour group of the widget's palette in its Button colour of the
// moment (the frame lines of lists and bars).
void shadowAsButton(QWidget *widget);

// One button of a dialog's button box: its text, role and tool tip (both translated).
struct DialogButton
{
    QString text;
    QDialogButtonBox::ButtonRole role;
    QString toolTip;
};
// Adds the buttons in order (children of the dialog); the buttons, in the same order.
std::vector<QPushButton *> addButtons(CDialog *dialog, std::initializer_list<DialogButton> buttons);

} // namespace DialogSupport
} // namespace P7742::GUI::Dialogs
