#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// oca-test-device against a script of tests/node built on the "aes70" npm package, used as
// a black-box controller. The script gets the package's node_modules folder and the device's
// port, then its own arguments, and prints one JSON object.
class Aes70Peer
{
public:
    // Why the run cannot happen here (no Node.js, no package, no device program); empty when
    // it can.
    static QString skipReason();

    // Starts the device with its arguments, runs the script against it and ends the device.
    // False with failure() set when a step fails or a process ends badly.
    bool run(QStringList const &deviceArguments, QString const &script,
             QStringList const &scriptArguments, int timeoutMs);

    QString const &failure() const { return m_failure; }
    QJsonObject const &answers() const { return m_answers; }
    QByteArray const &deviceLog() const { return m_deviceLog; }

private:
    QString m_failure;
    QJsonObject m_answers;
    QByteArray m_deviceLog;
};
