#pragma once

// CStdinCommands: the viewer's remote control: lines "setSource <url>" read from standard
// input as they arrive (a socket notifier on descriptor 0), each announced as a URL. Other
// lines are ignored; at end of input the notifier stops.

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QSocketNotifier;

class CStdinCommands : public QObject
{
    Q_OBJECT

public:
    explicit CStdinCommands(QObject *parent = nullptr);

signals:
    void sourceRequested(const QUrl &url);

private:
    void onReadable();
    void takeLine(const QByteArray &line);

    QSocketNotifier *m_notifier; // a child
    QByteArray m_pending;
};
