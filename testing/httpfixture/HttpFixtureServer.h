#pragma once

// HTTP server for tests on 127.0.0.1 with a free port: paths map to answers (bodies,
// redirects, errors, answers without length, timed or stalled chunks); every request is
// recorded byte for byte. In raw mode it answers each request with fixed bytes, whole,
// split, late, never, or resets the connection. A TLS variant uses the fixture certificate.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class HttpFixtureServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray location;         // sent as "Location" (status 302 unless set otherwise)
        bool contentLength = true;   // false: no length, the connection closes after the body
        QList<QPair<int, QByteArray>> chunks; // (delay ms after the previous, bytes) in place of body
        bool stall = false;          // the announced length exceeds the chunks: never completes
    };

    enum RawMode { RawWhole, RawSplit, RawLate, RawNever, RawReset };

    explicit HttpFixtureServer(bool tls = false, QObject *parent = nullptr);
    ~HttpFixtureServer() override;

    bool start(); // listens on 127.0.0.1, free port
    QString url(const QString &path) const;

    void setRoute(const QString &path, const Route &route);
    void setBody(const QString &path, const QByteArray &body);
    void setRedirect(const QString &path, const QByteArray &location, int status = 302);

    // Raw mode: every complete request is answered with these bytes as the mode says.
    void setRawAnswer(const QByteArray &answer, RawMode mode, int delayMs = 0);

    QList<QByteArray> requests() const { return m_requests; } // raw bytes, in order
    QStringList paths() const { return m_paths; }              // request targets, in order
    int connectionCount() const { return m_connections; }

    static QSslCertificate fixtureCa();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void answerRaw(QTcpSocket *socket);

    bool m_tls;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_requests;
    QStringList m_paths;
    int m_connections = 0;
    bool m_raw = false;
    QByteArray m_rawAnswer;
    RawMode m_rawMode = RawWhole;
    int m_rawDelay = 0;
};
