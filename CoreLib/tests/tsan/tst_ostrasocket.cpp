#include "HttpFixtureServer.h"
#include "ostraHttp/COstraHttpSocket.h"

#include <QElapsedTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using quorvel::CoreLib::OstraHttpCom::COstraHttpSocket;

namespace {

const QByteArray page = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>x</body></html>\r\n";

// A listener whose accept queue is full: further connects are never answered.
class FullBacklog
{
public:
    FullBacklog()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listener, 0);
        socklen_t len = sizeof a;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
            m_fillers.push_back(fd);
        }
        QTest::qWait(100);
    }
    ~FullBacklog()
    {
        for (int fd : m_fillers) {
            ::close(fd);
        }
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

// Records the client's signals through queued connections, as its owner does.
class Recorder : public QObject
{
public:
    explicit Recorder(COstraHttpSocket *client)
    {
        connect(client, &COstraHttpSocket::DataAvailable, this,
                [this](COstraHttpSocket::ContentType type) { pages << type; }, Qt::QueuedConnection);
        connect(client, &COstraHttpSocket::Error, this,
                [this](COstraHttpSocket::SocketError error) { errors << error; },
                Qt::QueuedConnection);
    }
    QList<COstraHttpSocket::ContentType> pages;
    QList<COstraHttpSocket::SocketError> errors;
};

} // namespace

class TestOstraSocket : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HttpFixtureServer> m_stub;
    std::unique_ptr<COstraHttpSocket> m_client;

    void startStub(const QByteArray &answer, HttpFixtureServer::RawMode mode, int delay = 0)
    {
        m_stub.reset(new HttpFixtureServer);
        QVERIFY(m_stub->start());
        m_stub->setRawAnswer(answer, mode, delay);
        m_client.reset(new COstraHttpSocket);
        m_client->ConfigConnection(QStringLiteral("127.0.0.1"), m_stub->serverPort());
    }

private slots:
    void cleanup()
    {
        m_client.reset();
        m_stub.reset();
    }

    void requestBytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("get lan") << 1 << false << QString()
                                 << QByteArray("GET /lanpar-adv.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTest::newRow("get can") << 2 << false << QString()
                                 << QByteArray("GET /canpar-adv.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTest::newRow("no page") << 3 << false << QString()
                                 << QByteArray("GET /index.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTest::newRow("unknown") << 99 << false << QString()
                                 << QByteArray("GET /index.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QByteArray postHead = "POST /index.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Connection: keep-alive\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n";
        QTest::newRow("post") << 0 << true << QStringLiteral("resetDevice=0")
                              << postHead + "Content-Length: 13\r\n\r\nresetDevice=0";
        QTest::newRow("placeholders") << 0 << true << QStringLiteral("a=%p%h%l%c")
                                      << postHead + "Content-Length: 10\r\n\r\na=%p%h%l%c";
        QTest::newRow("latin1") << 0 << true << QString::fromUtf8("n=\xc3\xa4\xe2\x82\xac")
                                << postHead + "Content-Length: 4\r\n\r\nn=\xe4?";
    }
    void requestBytes()
    {
        QFETCH(int, type);
        QFETCH(bool, post);
        QFETCH(QString, body);
        QFETCH(QByteArray, expected);
        startStub(page, HttpFixtureServer::RawWhole);
        Recorder seen(m_client.get());
        const auto contentType = COstraHttpSocket::ContentType(type);
        QVERIFY(post ? m_client->SendPostRequest(contentType, body, false)
                     : m_client->SendGetRequest(contentType));
        QTRY_COMPARE_WITH_TIMEOUT(seen.pages.size(), 1, 2000);
        QCOMPARE(m_stub->requests(), QList<QByteArray>{expected});
        QCOMPARE(seen.pages.at(0), contentType);
        QCOMPARE(m_client->GetData(), page);
    }

    void invalidHostRepeats()
    {
        COstraHttpSocket client;
        client.ConfigConnection(QStringLiteral("box.local"), 80);
        Recorder seen(&client);
        QCOMPARE(client.GetErrorString(COstraHttpSocket::ErrServerIp), QString());
        QVERIFY(client.SendGetRequest(COstraHttpSocket::DeviceInfoPage));
        // The failure ends with resultReady(-1); the client then asks again.
        QTRY_VERIFY_WITH_TIMEOUT(seen.errors.size() >= 2, 2000);
        QCOMPARE(seen.errors.at(0), COstraHttpSocket::ErrServerIp);
        QCOMPARE(client.GetErrorString(COstraHttpSocket::ErrServerIp),
                 QStringLiteral("ERROR: no valid serverIP='box.local' passed to inet_pton!"));
        QCOMPARE(client.GetErrorString(COstraHttpSocket::ErrConnect), QString());
    }

    void splitAnswerCompletes()
    {
        startStub(page + "trailing", HttpFixtureServer::RawSplit, 100);
        Recorder seen(m_client.get());
        QVERIFY(m_client->SendGetRequest(COstraHttpSocket::CanParaAdvPage));
        QTRY_COMPARE_WITH_TIMEOUT(seen.pages.size(), 1, 2000);
        QTest::qWait(700);
        QCOMPARE(seen.pages.size(), 1);
        QCOMPARE(m_stub->connectionCount(), 1);
        QCOMPARE(m_client->GetData(), page + "trailing");
    }

    void incompleteAnswersRepeat_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("delay");
        QTest::newRow("no end marker") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<html>")
                                       << int(HttpFixtureServer::RawWhole) << 0;
        QTest::newRow("end marker at 600 ms") << page << int(HttpFixtureServer::RawLate) << 600;
    }
    void incompleteAnswersRepeat()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, mode);
        QFETCH(int, delay);
        startStub(answer, HttpFixtureServer::RawMode(mode), delay);
        Recorder seen(m_client.get());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(m_client->SendGetRequest(COstraHttpSocket::LanParaAdvPage));
        QTRY_VERIFY_WITH_TIMEOUT(m_stub->connectionCount() >= 2, 1500);
        QVERIFY(timer.elapsed() >= 500);
        QCOMPARE(seen.pages.size(), 0);
        QCOMPARE(seen.errors.size(), 0);
    }

    // A request refused while one runs leaves the running one as it was: its page comes as
    // its own, and a repeat asks for it again.
    void secondRequestWhileBusy()
    {
        startStub(page, HttpFixtureServer::RawLate, 300);
        Recorder seen(m_client.get());
        QVERIFY(!m_client->IsActive());
        QVERIFY(m_client->SendGetRequest(COstraHttpSocket::DeviceInfoPage));
        QVERIFY(!m_client->IsActive());
        QTRY_COMPARE_WITH_TIMEOUT(m_stub->requests().size(), 1, 1500);
        QVERIFY(!m_client->SendGetRequest(COstraHttpSocket::CanParaAdvPage));
        QTRY_COMPARE_WITH_TIMEOUT(seen.pages.size(), 1, 5000);
        QCOMPARE(seen.pages.at(0), COstraHttpSocket::DeviceInfoPage);
        QCOMPARE(m_client->GetData(), page);
        for (const QByteArray &request : m_stub->requests())
            QCOMPARE(request, QByteArray("GET /index.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }

    void connectTimesOut()
    {
        FullBacklog listener;
        COstraHttpSocket client;
        client.ConfigConnection(QStringLiteral("127.0.0.1"), listener.port());
        Recorder seen(&client);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(client.SendPostRequest(COstraHttpSocket::DeviceInfoPage, "x=1", false));
        QTRY_VERIFY_WITH_TIMEOUT(seen.errors.size() == 1, 700);
        QVERIFY(timer.elapsed() >= 450);
        QCOMPARE(seen.errors.at(0), COstraHttpSocket::ErrConnect);
        QCOMPARE(client.GetErrorString(COstraHttpSocket::ErrConnect),
                 QStringLiteral("ERROR: connect() failed: ") + QString::fromLocal8Bit(strerror(ETIMEDOUT)));
    }

    void destroyDuringConnect()
    {
        FullBacklog listener;
        auto client = std::make_unique<COstraHttpSocket>();
        client->ConfigConnection(QStringLiteral("127.0.0.1"), listener.port());
        QVERIFY(client->SendGetRequest(COstraHttpSocket::DeviceInfoPage));
        QTest::qWait(100);
        QElapsedTimer timer;
        timer.start();
        client.reset();
        QVERIFY2(timer.elapsed() < 700, QByteArray::number(timer.elapsed()));
    }

    void destroyDuringReceive()
    {
        startStub(QByteArray(), HttpFixtureServer::RawNever);
        QVERIFY(m_client->SendGetRequest(COstraHttpSocket::DeviceInfoPage));
        QTRY_VERIFY_WITH_TIMEOUT(m_stub->requests().size() == 1, 1000);
        QElapsedTimer timer;
        timer.start();
        m_client.reset();
        QVERIFY(timer.elapsed() < 100);
    }

    void resetConnectionsDoNotKill()
    {
        std::signal(SIGPIPE, SIG_DFL);
        startStub(QByteArray(), HttpFixtureServer::RawReset);
        Recorder seen(m_client.get());
        const QString body(4000, QLatin1Char('a'));
        for (int i = 0; i < 20; ++i) {
            // Starts as soon as the previous exchange has ended.
            QElapsedTimer waited;
            waited.start();
            while (!m_client->SendPostRequest(COstraHttpSocket::LanParaAdvPage, body, false)) {
                QVERIFY(waited.elapsed() < 2000);
                QTest::qWait(10);
            }
            QVERIFY(!m_client->IsActive());
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_stub->connectionCount() >= 20, 2000);
        QCOMPARE(seen.pages.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOstraSocket)
#include "tst_ostrasocket.moc"
