#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Ocp1WireTap;

// What a check of the peer reports against the device and the test expects: the check's name,
// the object and method it names (0 and empty for a complaint that names none) and its exact
// text, with the reason the device answers as it does.
struct Aes70PeerDisagreement
{
    QString check;
    unsigned int object = 0;
    QString method;
    QString text;
    QString reason;
    // Comes only in some runs (of the peer's timing): its absence is no finding.
    bool occasional = false;
};

// oca-test-device against a script of tests/node built on the "aes70" npm package, used as
// a black-box controller. The script gets the package's node_modules folder and the device's
// port, then its own arguments, and prints one JSON object.
class Aes70Peer
{
public:
    // Why the run cannot happen here (no Node.js, no package, no device program); empty when
    // it can.
    static QString skipReason();

    // Starts the device with its arguments, runs the script against it and ends the device;
    // with a tap, the script connects through it, which keeps what crossed the wire. False
    // with failure() set when a step fails or a process ends badly.
    bool run(QStringList const &deviceArguments, QString const &script,
             QStringList const &scriptArguments, int timeoutMs, Ocp1WireTap *tap = nullptr);

    // Every finding of the checks' answers ({ check: { result, complaints, failedCalls } }) that
    // no expected disagreement names, and every expected one that did not come (but for one
    // that may stay away), each as a line; empty when the answers hold the expected
    // disagreements and nothing else. A result other than "ok" and each failed call of the form
    // "<text> from <object> <level>.<index>" name that object and method.
    static QStringList unexplained(QJsonObject const &answers,
                                   QList<Aes70PeerDisagreement> const &expected);

    QString const &failure() const { return m_failure; }
    QJsonObject const &answers() const { return m_answers; }
    QByteArray const &deviceLog() const { return m_deviceLog; }

private:
    QString m_failure;
    QJsonObject m_answers;
    QByteArray m_deviceLog;
};
