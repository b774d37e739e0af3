#include "Gui/Dialogs/CSystemInfoDialog.h"

#include "CWaitCursor.h"
#include "Controller/AGuiInterface.h"
#include "Gui/CDesktopLauncher.h"
#include "Gui/Dialogs/CMailHelperCall.h"
#include "Gui/Dialogs/DialogSupport.h"
#include "Gui/platform/LinuxMachineModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include <memory>
#include <vector>

namespace P7742::GUI::Dialogs::SystemInfoDialog {

namespace {

// The software support's address, a setting of the build.
#ifndef TESK_SUPPORT_ADDRESS
#define TESK_SUPPORT_ADDRESS "support@support.invalid"
#endif
constexpr char kSupportAddress[] = TESK_SUPPORT_ADDRESS;

// The attachments' private folders whose helper reported success: the mail program may read
// the file after the helper returned, so they stay until the application quits.
std::vector<std::shared_ptr<QTemporaryDir>> &keptAttachmentFolders()
{
    static std::vector<std::shared_ptr<QTemporaryDir>> folders;
    return folders;
}

void keepUntilQuit(std::shared_ptr<QTemporaryDir> folder)
{
    static const bool connected = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, &CSystemInfoDialog::releaseKeptAttachments);
        return true;
    }();
    Q_UNUSED(connected)
    keptAttachmentFolders().push_back(std::move(folder));
}

// The model name as a file-name part: no separators, NUL, control characters or commas.
QString fileNamePart(QString model)
{
    for (QChar &c : model) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(',') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    }
    return model;
}

} // namespace

CSystemInfoDialog::CSystemInfoDialog(QWidget *parent)
    : CDialog(450, 600, true, parent)
    , m_mailHelperPath(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/../Libraries/libmelvo.so")))
    , m_saver(QStringLiteral("SystemInfo"), QStringLiteral("SaveDirectory"), QString(),
              { tr("Error: Cannot open file %1 to save system information."), tr("Error writing to file %1.") })
{
    setWindowModality(Qt::ApplicationModal);
    setupUi();
    setHelpAnchor(QStringLiteral("/P7742_ToolBar_Help_SystemInfo.htm"));
    DialogSupport::connectHelp(this);
    fetchReport();
}

void CSystemInfoDialog::setupUi()
{
    m_textEdit = new QTextEdit(this);
    m_textEdit->setReadOnly(true);
    m_textEdit->setBackgroundRole(QPalette::Mid);
    m_textEdit->setAutoFillBackground(true);
    QFont font = m_textEdit->font();
    font.setPointSize(11);
    m_textEdit->setFont(font);
    m_layout = new QGridLayout;
    m_layout->setVerticalSpacing(10);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);
    m_layout->addWidget(m_textEdit, 1, 0);
    setLayout(m_layout);

    const auto buttons = DialogSupport::addButtons(
        this, { { tr("Close"), QDialogButtonBox::AcceptRole, tr("Close the dialog.") },
                { tr("Save"), QDialogButtonBox::ActionRole, tr("Save system information to a file.") },
                { tr("Email"), QDialogButtonBox::ActionRole, tr("Email system information to Quorvel support.") },
                { tr("Help"), QDialogButtonBox::HelpRole, tr("Open the corresponding Help topic.") } });
    m_closeButton = buttons[0];
    m_saveButton = buttons[1];
    m_emailButton = buttons[2];
    m_helpButton = buttons[3];
    setTabOrder(m_closeButton, m_saveButton);
    setTabOrder(m_saveButton, m_emailButton);
    setTabOrder(m_emailButton, m_helpButton);
    m_closeButton->setFocus();
    setWindowTitle(tr("System information"));
}

void CSystemInfoDialog::fetchReport()
{
    setEnabled(false);
    show();
    QCoreApplication::processEvents();
    {
        const quorvel::Gui::CWaitCursor busy;
        if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
            emit gui->systemInfoRequest(m_systemInfo);
        m_textEdit->setPlainText(m_systemInfo);
    }
    setEnabled(true);
}

QString CSystemInfoDialog::supportAddress()
{
    return QString::fromLatin1(kSupportAddress);
}

QString CSystemInfoDialog::proposedFileName() const
{
    QString model = LinuxMachineModel::read(m_systemRoot);
    if (model.isEmpty())
        model = QStringLiteral("Linux"); // no model to read: the system's name
    const QString name = QStringLiteral("/SysInfo_%1.txt").arg(fileNamePart(model));
    const QString path = m_saver.proposedPath(); // the folder and "/"
    return path.left(path.size() - 1) + name;
}

void CSystemInfoDialog::saveInfo()
{
    m_saver.save(this, m_textEdit->toPlainText(), proposedFileName());
}

bool CSystemInfoDialog::createEmailAttachmentFile(const QString &text, QFile &file)
{
    // A new file in the private folder only: nothing planted there is written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly)) {
        DialogSupport::showMessage(tr("Cannot create attachment file '%1'.").arg(file.fileName()),
                                   tr("System info error"), Controller::AGuiInterface::MT_Critical);
        return false;
    }
    const QByteArray bytes = text.toLatin1();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        DialogSupport::showMessage(tr("Error writing attachment file '%1'.").arg(file.fileName()),
                                   tr("System info error"), Controller::AGuiInterface::MT_Critical);
        file.close();
        return false;
    }
    file.close();
    return true;
}

void CSystemInfoDialog::sendSystemInfoViaEmail(const QString &text)
{
    auto folder = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sysinfo-XXXXXX"));
    QString organisation = QCoreApplication::organizationDomain();
    organisation.remove(QStringLiteral(".com"));
    const QString components = QStringList { organisation, QCoreApplication::applicationName(),
                                             QStringLiteral("SystemInfo") }
                                   .join(QLatin1Char('/'));
    if (folder->isValid() && QDir(folder->path()).mkpath(components)) {
        const QString path = folder->filePath(components + QStringLiteral("/SysInfoResults.txt"));
        QFile file(path);
        if (sendEmailMac(file, path, text, folder))
            return;
    }
    sendEmailUsingMailtoProtocol(text); // the private folder goes with its attachment now
}

bool CSystemInfoDialog::sendEmailMac(QFile &file, const QString &path, const QString &text,
                                     std::shared_ptr<QTemporaryDir> folder)
{
    if (!createEmailAttachmentFile(text, file))
        return false;
    const CMailHelperCall::Message message { QByteArrayLiteral("SystemInfo"), supportAddress().toUtf8(),
                                             QByteArrayLiteral("See attachment\n\n"), path.toUtf8() };
    // The helper waits for the mail program: the dialog stays live meanwhile, its Email button
    // off. The answer is taken in even when the dialog has closed in between.
    m_emailButton->setEnabled(false);
    const QPointer<QPushButton> button(m_emailButton);
    CMailHelperCall::start(m_mailHelperPath, message, QCoreApplication::instance(),
                           [button, folder = std::move(folder), text](const QString &failure) {
                               if (button)
                                   button->setEnabled(true);
                               if (failure.isEmpty()) {
                                   keepUntilQuit(folder);
                                   return;
                               }
                               qWarning("CSystemInfoDialog: %s The report goes as a mailto: message.",
                                        qPrintable(failure));
                               sendEmailUsingMailtoProtocol(text);
                           });
    return true;
}

QUrl CSystemInfoDialog::mailtoUrl(const QString &text)
{
    QString body = text;
    body.replace(QLatin1Char('%'), QStringLiteral("%25"));
    body.replace(QLatin1Char('#'), QStringLiteral("%23"));
    body.replace(QLatin1Char('&'), QStringLiteral("ampersand"));
    return QUrl(QStringLiteral("mailto:") + supportAddress() + QStringLiteral("?subject=qvSystemInfo &body=") + body,
                QUrl::TolerantMode);
}

void CSystemInfoDialog::sendEmailUsingMailtoProtocol(const QString &text)
{
    if (!desktopLauncher().openUrl(mailtoUrl(text)))
        DialogSupport::showMessage(tr("Failed to generate email."), tr("System info"),
                                   Controller::AGuiInterface::MT_Critical);
}

void CSystemInfoDialog::releaseKeptAttachments()
{
    keptAttachmentFolders().clear();
}

void CSystemInfoDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) != QDialogButtonBox::ActionRole) {
        CDialog::onDialogButtonBoxClicked(button);
        return;
    }
    if (button == m_saveButton)
        saveInfo();
    else if (button == m_emailButton)
        sendSystemInfoViaEmail(m_systemInfo);
}

} // namespace P7742::GUI::Dialogs::SystemInfoDialog
