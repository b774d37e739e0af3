#pragma once

// CServicePortInfoDialog: what the system reports about one serial service port, as a list
// of descriptions and values in the control's order, and saving that list to a text file.

#include "Gui/Dialogs/CDialog.h"
#include "Gui/Dialogs/CTextFileSaver.h"

#include <QList>
#include <QPair>

class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace P7742::GUI::Dialogs {

class CServicePortInfoDialog : public CDialog
{
    Q_OBJECT

public:
    // Shows itself and asks the control for the port's information (answered in the emit).
    explicit CServicePortInfoDialog(const QString &portName, QWidget *parent = nullptr);
    ~CServicePortInfoDialog() override;

    // The file dialogs Save asks (not owned; null: the platform's).
    void setFileDialogs(AFileDialogs *dialogs) { m_saver.setFileDialogs(dialogs); }
    // The text Save writes: one line per pair, the description left-aligned in 26 columns
    // (a longer one whole), the value right after it.
    QString infoText() const;
    // Asks for the file and writes infoText().
    void saveInfo();

protected slots:
    // Save (action role) saves and stays; the others by role.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    void setupUi();

    QString m_portName;
    QList<QPair<QString, QString>> m_information;
    bool m_success = false;
    CTextFileSaver m_saver;
    QTreeView *m_list = nullptr;           // child
    QStandardItemModel *m_model = nullptr; // child
    QPushButton *m_closeButton = nullptr;  // child
    QPushButton *m_saveButton = nullptr;   // child
    QPushButton *m_helpButton = nullptr;   // child
};

} // namespace P7742::GUI::Dialogs
