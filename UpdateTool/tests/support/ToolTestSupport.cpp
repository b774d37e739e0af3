#include "ToolTestSupport.h"

#include "CZemoUpdate.h"

#include <QApplication>
#include <QDir>
#include <QTcpServer>
#include <QUdpSocket>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace ToolTest {

PrivateSettings::PrivateSettings(const QVariantMap &values)
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Quorvel GmbH"), QStringLiteral("Tovan Update"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
}

QString PrivateSettings::fileName() const
{
    return m_dir.path() + QStringLiteral("/Quorvel GmbH/Tovan Update.conf");
}

QVariant PrivateSettings::value(const QString &key) const
{
    QSettings settings(fileName(), QSettings::IniFormat);
    return settings.value(key);
}

quorvel::TovanUpdate::COcaDeviceServiceDescriptor descriptor(const QString &ipAddress,
                                                            const QString &remId,
                                                            const QString &guid,
                                                            qint32 interfaceIndex,
                                                            const QString &name, quint16 port,
                                                            const QString &firmware)
{
    quorvel::TovanUpdate::COcaDeviceServiceDescriptor descr;
    descr.name = name;
    descr.ipAddress = ipAddress;
    descr.port = port;
    descr.interfaceIndex = interfaceIndex;
    descr.domain = QStringLiteral("local.");
    QStringList entries { QStringLiteral("txtvers=1"), QStringLiteral("protovers=1") };
    if (!guid.isEmpty()) {
        entries << QStringLiteral("qv_guid=") + guid;
    }
    if (!remId.isEmpty()) {
        entries << QStringLiteral("qv_remid=") + remId;
    }
    if (!firmware.isEmpty()) {
        entries << QStringLiteral("qv_firmwarevers=") + firmware;
    }
    descr.appendTxtEntries(entries);
    return descr;
}

ModalAnswerer::ModalAnswerer()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start(20);
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.append(QStringLiteral("%1|%2|%3")
                        .arg(int(box->icon()))
                        .arg(box->windowTitle(), box->text()));
        box->done(QMessageBox::Ok);
    } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        if (dialog != m_fileDialog) {
            m_fileDialog = dialog;
            seen.append(QStringLiteral("file|%1").arg(dialog->windowTitle()));
            m_fileAnswer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        }
        if (m_fileAnswer.isEmpty()) {
            dialog->reject();
            return;
        }
        // selectFile() leaves a focused name field as it is: the answer is typed into the field,
        // and accepted once it holds from one poll to the next.
        if (dialog->selectedFiles().value(0) != m_fileAnswer) {
            const QFileInfo answer(m_fileAnswer);
            dialog->setDirectory(answer.absolutePath());
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                name->setText(answer.fileName());
            } else {
                dialog->selectFile(m_fileAnswer);
            }
            return;
        }
        static_cast<QDialog *>(dialog)->accept();
    }
}

namespace {

struct FirmwareFile
{
    const char *folder;
    const char *name;
    int size;
    int seed;
};

const FirmwareFile FirmwareFiles[] = {
    { "Tovan_ReInit", "pkg.bin", 10000, 1 },
    { "TFTP_Images", "uImage_initramfs", 8192, 2 },
    { "TFTP_Images", "uImage", 8192, 3 },
    { "TFTP_Images", "quorvel.tovan.reinit.update", 8192, 4 },
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QByteArray firmwareBytes(const QString &name)
{
    for (const FirmwareFile &file : FirmwareFiles) {
        if (name == QLatin1String(file.name)) {
            QByteArray bytes(file.size, Qt::Uninitialized);
            for (int i = 0; i < bytes.size(); ++i) {
                bytes[i] = char(i * (file.seed * 2 + 1) + i / 251 + file.seed);
            }
            return bytes;
        }
    }
    return QByteArray();
}

bool writeFirmwareFolder(const QString &root, bool withImages)
{
    QDir dir(root);
    if (!dir.mkpath(QStringLiteral("Tovan_ReInit")) ||
        !writeFile(dir.filePath(QStringLiteral("Tovan_ReInit/a.update")),
                   "UPDATEPACK FILE=\"pkg.bin\"\n")) {
        return false;
    }
    for (const FirmwareFile &file : FirmwareFiles) {
        const QString folder = QString::fromLatin1(file.folder);
        if (folder == QLatin1String("TFTP_Images") && !withImages) {
            continue;
        }
        if (!dir.mkpath(folder) ||
            !writeFile(dir.filePath(folder + QLatin1Char('/') + QLatin1String(file.name)),
                       firmwareBytes(QLatin1String(file.name)))) {
            return false;
        }
    }
    return true;
}

HeldUpdate::HeldUpdate(quorvel::TovanUpdate::CZemoUpdate &engine)
{
    LxCmdResponder::Reply hang;
    hang.hang = true;
    m_page.setReply(QStringLiteral("Status_EthernetLinkStatus1"), hang);
    QUdpSocket probe;
    m_ready = m_dir.isValid() && m_page.listen(QHostAddress::AnyIPv4, 0) &&
        probe.bind(QHostAddress::LocalHost, 0) &&
        engine.setTftpServerWorkingDir(QDir(m_dir.path()));
    engine.setHttpPort(m_page.port());
    engine.setTftpServerPort(probe.localPort());
}

} // namespace ToolTest
