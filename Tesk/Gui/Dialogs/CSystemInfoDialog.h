#pragma once

// CSystemInfoDialog: the plain-text system report of the running installation, saved to a
// text file or sent to the software support by e-mail: through the mail helper library with
// the report attached, else as a "mailto:" message with the report in its body.

#include "Gui/Dialogs/CDialog.h"
#include "Gui/Dialogs/CTextFileSaver.h"

#include <memory>

class QFile;
class QTemporaryDir;
class QGridLayout;
class QPushButton;
class QTextEdit;

namespace P7742::GUI::Dialogs::SystemInfoDialog {

class CSystemInfoDialog : public CDialog
{
    Q_OBJECT

public:
    // Shows itself disabled while the controller builds the report, then enables itself.
    explicit CSystemInfoDialog(QWidget *parent = nullptr);

    // The file dialogs Save asks (not owned; null: the platform's).
    void setFileDialogs(AFileDialogs *dialogs) { m_saver.setFileDialogs(dialogs); }
    // The mail helper library; by default "<executable folder>/../Libraries/libmelvo.so".
    void setMailHelperPath(const QString &path) { m_mailHelperPath = path; }
    QString mailHelperPath() const { return m_mailHelperPath; }
    // The folder standing for "/" when the machine's model is read.
    void setSystemRoot(const QString &root) { m_systemRoot = root; }

    QString systemInfo() const { return m_systemInfo; }
    // "<save folder>/SysInfo_<model>.txt"; "/", "\", NUL, control characters and "," of the
    // model become "_"; "SysInfo_Linux.txt" when the model cannot be read.
    QString proposedFileName() const;
    void saveInfo();
    void sendSystemInfoViaEmail(const QString &text);

    // The "mailto:" message of the report: "%" first becomes "%25", then "#" "%23" and "&"
    // "ampersand", so the report cannot add parameters.
    static QUrl mailtoUrl(const QString &text);
    // The software support's address.
    static QString supportAddress();
    // Deletes the attachments kept for mail programs that read them after the helper
    // returned; runs when the application quits.
    static void releaseKeptAttachments();

protected slots:
    // Save and Email act and the dialog stays; the other roles go to the base.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    void setupUi();
    void fetchReport();
    bool createEmailAttachmentFile(const QString &text, QFile &file);
    // Writes the attachment and starts the mail helper on a thread of its own; false when the
    // attachment cannot be written. The helper's answer comes later: the folder stays until the
    // application quits when the helper took the message, else the "mailto:" message follows
    // and the failure is logged.
    bool sendEmailMac(QFile &file, const QString &path, const QString &text,
                      std::shared_ptr<QTemporaryDir> folder);
    static void sendEmailUsingMailtoProtocol(const QString &text);

    QString m_systemInfo;
    QString m_mailHelperPath;
    QString m_systemRoot = QStringLiteral("/");
    CTextFileSaver m_saver;
    QGridLayout *m_layout = nullptr;    // the content's
    QTextEdit *m_textEdit = nullptr;    // child
    QPushButton *m_closeButton = nullptr; // child
    QPushButton *m_saveButton = nullptr;  // child
    QPushButton *m_emailButton = nullptr; // child
    QPushButton *m_helpButton = nullptr;  // child
};

} // namespace P7742::GUI::Dialogs::SystemInfoDialog
