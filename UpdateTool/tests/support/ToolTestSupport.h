#pragma once
// Test support of the update tool: private settings, service descriptors, an answerer for
// modal dialogs, the firmware folder and an update held in its first step.

#include "COcaDeviceServiceDescriptor.h"
#include "LxCmdResponder.h"

#include <QMessageBox>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

namespace quorvel::TovanUpdate {
class CZemoUpdate;
}

namespace ToolTest {

// Points the user's configuration folder at a fresh temporary folder (call before the
// application object exists) and writes the tool's settings there.
class PrivateSettings
{
public:
    explicit PrivateSettings(const QVariantMap &values = {});
    QString fileName() const;
    QVariant value(const QString &key) const;

private:
    QTemporaryDir m_dir;
};

// A descriptor of a Quorvel amplifier service with the given TXT values (an empty text leaves
// its entry out).
quorvel::TovanUpdate::COcaDeviceServiceDescriptor descriptor(
    const QString &ipAddress, const QString &remId, const QString &guid = QStringLiteral("A7000307"),
    qint32 interfaceIndex = 1, const QString &name = QStringLiteral("Quorvel Tovan 1000001"),
    quint16 port = 65000, const QString &firmware = QStringLiteral("V1.0.3 1234"));

// Closes every modal dialog that opens while it lives and records what it showed: a message
// box as "<icon>|<title>|<text>", a file dialog as "file|<title>" answered with the next of
// fileAnswers (empty or none: cancelled).
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    ModalAnswerer();
    QStringList seen;
    QStringList fileAnswers;

private:
    void poll();
    QTimer m_timer;
    QPointer<QFileDialog> m_fileDialog;
    QString m_fileAnswer;
};

// The firmware folder the application is given: "Tovan_ReInit" with "a.update" naming
// "pkg.bin" (10,000 bytes), and "TFTP_Images" with the three 8 kB images; each file's bytes
// differ. False when a file could not be written.
bool writeFirmwareFolder(const QString &root, bool withImages = true);
// The bytes written for a file of the folder ("pkg.bin", "uImage", ...).
QByteArray firmwareBytes(const QString &name);

// While it lives, the engine's updates become active and stay in their first HTTP step until
// cancelled: the images come from a temporary folder served at a free port, the commands go to
// a page at a free port that never answers them.
class HeldUpdate
{
public:
    explicit HeldUpdate(quorvel::TovanUpdate::CZemoUpdate &engine);
    bool isReady() const { return m_ready; }

private:
    QTemporaryDir m_dir;
    LxCmdResponder m_page;
    bool m_ready = false;
};

} // namespace ToolTest
