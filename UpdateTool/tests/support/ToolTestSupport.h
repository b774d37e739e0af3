#pragma once
// Test support of the update tool: private settings, service descriptors and an answerer for
// modal dialogs.

#include "COcaDeviceServiceDescriptor.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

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
};

} // namespace ToolTest
