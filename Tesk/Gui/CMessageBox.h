#pragma once

// CMessageBox: the application's message box, a fixed-size dialog on the common dialog base
// with an icon, a word-wrapped text that may hold links, a title and standard buttons; it
// tells which standard button closed it. Dialogs built on it put their own widgets into its
// text column.

#include "Gui/Dialogs/CDialog.h"
#include "MessageBoxButtons.h"

#include <QHash>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace P7742::GUI {

class CMessageBox : public Dialogs::CDialog, public CMessageBoxButtons
{
    Q_OBJECT

public:
    // When several bits are set, the lowest one decides.
    enum IconFlag : unsigned int {
        NoIcon = 0,
        AppIcon = 1,
        Critical = 2,
        Information = 4,
        Question = 8,
        Warning = 16,
    };
    Q_DECLARE_FLAGS(Icon, IconFlag)

    // Title "Message", no icon, one "OK" button.
    explicit CMessageBox(QWidget *parent = nullptr);
    // Icon, text, title and buttons, in this order.
    CMessageBox(const QString &text, const QString &title, Icon icon, StandardButtons buttons,
                QWidget *parent = nullptr);
    ~CMessageBox() override;

    void setIcon(Icon icon);
    void setMessageText(const QString &text);
    QString messageText() const;
    // An empty title sets "Message".
    void setMessageTitle(const QString &title);
    QString messageTitle() const;

    // Adds a button for each set flag, in the box's fixed order; buttons already there stay.
    void setStandardButtons(StandardButtons buttons);
    // Joins the button box under the role and records the value; a button whose text is 61
    // pixels or wider grows with the box. Nothing for a null button.
    void addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role, StandardButton value);
    using Dialogs::CDialog::addButton;
    StandardButton findStandardButton(QPushButton *button) const;
    // The button last clicked; NoButton when none was.
    StandardButton selectedButton() const { return m_selectedButton; }

    // Into the text column, below the text (-1) or at index; widgets without alignment.
    void addLayout(QBoxLayout *layout, int stretch = 0) override;
    void addWidget(QWidget *widget, int stretch = 0) override;
    void insertLayout(int index, QBoxLayout *layout, int stretch = 0) override;
    void insertWidget(int index, QWidget *widget, int stretch = 0) override;
    // The box's layout cannot be replaced: does nothing.
    void setLayout(QLayout *layout);

    // The translated text of a standard button ("Quit %1" with the application name).
    static QString standardButtonText(StandardButton button);
    // The image path of the icon's lowest set bit; empty for none.
    static QString iconPath(Icon icon);

protected slots:
    // Records the clicked button's value, then the base's role handling.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private slots:
    // Help pages ("qtHelp://" in any letter case, or "/") become help requests; http, https
    // and mailto links go to the desktop; any other link is dropped with a warning.
    void onContentLinkActivated(const QString &url);

private:
    void setupMessageBox();

    QVBoxLayout *m_textColumn = nullptr; // owned by the row's layout
    QHash<QPushButton *, StandardButton> m_buttons;
    QLabel *m_textLabel = nullptr; // child
    QLabel *m_iconLabel = nullptr; // child
    StandardButton m_selectedButton = NoButton;
};

} // namespace P7742::GUI

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::GUI::CMessageBox::Icon)
