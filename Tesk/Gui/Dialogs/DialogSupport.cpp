#include "Gui/Dialogs/DialogSupport.h"

#include "CQuorvelStyle.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Gui/Dialogs/CDialog.h"
#include "MessageBoxButtons.h"

#include <QPixmap>
#include <QPushButton>

namespace P7742::GUI::Dialogs::DialogSupport {

Controller::AGuiInterface *guiInterface()
{
    CApplication *app = CApplication::instance();
    return app ? app->guiInterface() : nullptr;
}

QMetaObject::Connection connectHelp(CDialog *dialog)
{
    Controller::AGuiInterface *gui = guiInterface();
    if (gui == nullptr || dialog == nullptr)
        return {};
    return QObject::connect(dialog, &CDialog::helpRequested, gui, &Controller::AGuiInterface::emitHelpRequest);
}

void showMessage(const QString &text, const QString &title, int type)
{
    Controller::AGuiInterface *gui = guiInterface();
    if (gui == nullptr)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, title, buttons, Controller::AGuiInterface::MessageType(type));
}

void showError(const QString &text)
{
    showMessage(text, QObject::tr("Error"), Controller::AGuiInterface::MT_Warning);
}

QPixmap statusPixmap(const QString &path, int size)
{
    return QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(path))
        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void shadowAsButton(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Shadow, QBrush(palette.color(QPalette::Button)));
    widget->setPalette(palette);
}

std::vector<QPushButton *> addButtons(CDialog *dialog, std::initializer_list<DialogButton> buttons)
{
    std::vector<QPushButton *> added;
    for (const DialogButton &entry : buttons) {
        auto *button = new QPushButton(entry.text, dialog);
        button->setToolTip(entry.toolTip);
        dialog->addButton(button, entry.role);
        added.push_back(button);
    }
    return added;
}

} // namespace P7742::GUI::Dialogs::DialogSupport
