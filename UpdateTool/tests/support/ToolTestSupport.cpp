#include "ToolTestSupport.h"

#include <QApplication>
#include <QFileDialog>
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
        seen.append(QStringLiteral("file|%1").arg(dialog->windowTitle()));
        const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        if (answer.isEmpty()) {
            dialog->reject();
        } else {
            // The dialog leaves its file-name line alone while that line has the focus,
            // which it gets whenever the window system gets round to it: take it away first.
            if (QWidget *focused = dialog->focusWidget()) {
                focused->clearFocus();
            }
            dialog->selectFile(answer);
            static_cast<QDialog *>(dialog)->accept();
        }
    }
}

} // namespace ToolTest
