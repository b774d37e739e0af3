#include "AmpUpdateFlow.h"

#include <QCryptographicHash>
#include <QTimer>

#include <cstdio>

namespace {

const char *const Images[] = { "/uImage_initramfs", "/uImage", "/quorvel.tovan.reinit.update" };
constexpr int ImageCount = 3;
// The amplifier finishes its answers before it leaves OCA.
constexpr int LeaveDelayMs = 300;
constexpr int MaxAttempts = 3;
constexpr int RetryMs = 1000;
// Between two reads the amplifier stores what it got, as a device does: its next request never
// overtakes the server's end of the read before.
constexpr int StoreMs = 300;

} // namespace

AmpUpdateFlow::AmpUpdateFlow(const QHostAddress &address, const QString &remId, const Hooks &hooks,
                             const Ports &ports, int rebootMs)
    : m_address(address)
    , m_remId(remId)
    , m_hooks(hooks)
    , m_ports(ports)
    , m_rebootMs(rebootMs)
    , m_client(address)
{
    connect(&m_client, &AmpTftpClient::finished, this, &AmpUpdateFlow::onTransferFinished);
    connect(&m_page, &LxCmdResponder::remIdSet, this, &AmpUpdateFlow::onRemIdSet);
}

bool AmpUpdateFlow::listen()
{
    return m_page.listen(m_address, m_ports.http);
}

void AmpUpdateFlow::clearFaults()
{
    m_page.clearFaults();
    m_skipped.clear();
    m_abortAfter.clear();
    m_putName.clear();
    m_rebootRemId.clear();
}

bool AmpUpdateFlow::command(const QStringList &words, QStringList *answer)
{
    const QString verb = words.value(0);
    const QString amp = words.value(1);
    if (verb == QLatin1String("http") || verb == QLatin1String("tftp")) {
        const QStringList lines =
            verb == QLatin1String("http") ? m_page.requestLines() : m_tftpRecord;
        for (const QString &line : lines) {
            *answer << amp + QLatin1Char(' ') + line;
        }
        *answer << QStringLiteral("ok");
        return true;
    }
    if (verb != QLatin1String("fault")) {
        return false;
    }
    const QString kind = words.value(2);
    bool ok = true;
    if (kind == QLatin1String("links") && words.size() == 5) {
        m_page.setLinks(words.value(3).toUInt(), words.value(4).toUInt());
    } else if (kind == QLatin1String("http") && words.size() == 5) {
        LxCmdResponder::Reply reply;
        if (words.value(4) == QLatin1String("hang")) {
            reply.hang = true;
        } else {
            reply.status = words.value(4).toInt(&ok);
        }
        m_page.setReply(words.value(3), reply);
    } else if (kind == QLatin1String("tftp-skip") && words.size() == 4) {
        m_skipped.insert(words.value(3));
    } else if (kind == QLatin1String("tftp-abort") && words.size() == 5) {
        m_abortAfter.insert(words.value(3), words.value(4).toInt(&ok));
    } else if (kind == QLatin1String("tftp-put") && words.size() == 4) {
        m_putName = words.value(3);
        m_putDone = false;
    } else if (kind == QLatin1String("reboot-remid") && words.size() == 4) {
        m_rebootRemId = words.value(3);
    } else {
        return false;
    }
    *answer << (ok ? QStringLiteral("ok")
                   : QStringLiteral("error bad fault %1").arg(words.join(' ')));
    return true;
}

void AmpUpdateFlow::onUpdateEnded()
{
    if (m_fetching) {
        return;
    }
    m_fetching = true;
    QTimer::singleShot(LeaveDelayMs, this, &AmpUpdateFlow::leaveAndFetch);
}

void AmpUpdateFlow::leaveAndFetch()
{
    m_hooks.leaveOca();
    m_image = 0;
    m_attempts = 0;
    next();
}

void AmpUpdateFlow::next()
{
    const QHostAddress server(m_page.serverAddress());
    if (server.isNull()) {
        m_tftpRecord << QStringLiteral("no server address");
        m_fetching = false;
        return;
    }
    if (!m_putName.isEmpty() && !m_putDone) {
        m_client.put(server, m_ports.tftp, m_putName, QByteArray("not an image"));
        return;
    }
    while (m_image < ImageCount && m_skipped.contains(QLatin1String(Images[m_image]))) {
        m_tftpRecord << QStringLiteral("get %1 skipped").arg(QLatin1String(Images[m_image]));
        ++m_image;
    }
    if (m_image == ImageCount) {
        QTimer::singleShot(m_rebootMs, this, &AmpUpdateFlow::reboot);
        return;
    }
    const QString name = QLatin1String(Images[m_image]);
    m_client.get(server, m_ports.tftp, name, m_abortAfter.take(name));
}

QString AmpUpdateFlow::record(const AmpTftpClient::Result &result) const
{
    if (result.write) {
        return result.ok ? QStringLiteral("put %1 ok").arg(result.name)
                         : QStringLiteral("put %1 error %2").arg(result.name).arg(result.errorCode);
    }
    if (result.ok) {
        return QStringLiteral("get %1 %2 %3")
            .arg(result.name)
            .arg(result.data.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(result.data, QCryptographicHash::Sha256).toHex()));
    }
    if (result.aborted) {
        return QStringLiteral("get %1 aborted %2").arg(result.name).arg(result.blocks);
    }
    return QStringLiteral("get %1 failed %2 %3")
        .arg(result.name)
        .arg(result.errorCode)
        .arg(result.errorText);
}

void AmpUpdateFlow::onTransferFinished(const AmpTftpClient::Result &result)
{
    m_tftpRecord << record(result);
    if (result.write) {
        m_putDone = true;
        QTimer::singleShot(StoreMs, this, &AmpUpdateFlow::next);
        return;
    }
    if (result.ok) {
        ++m_image;
        m_attempts = 0;
        QTimer::singleShot(StoreMs, this, &AmpUpdateFlow::next);
        return;
    }
    // Asked again, as a device does; an abort costs no attempt.
    if (!result.aborted && ++m_attempts >= MaxAttempts) {
        std::fprintf(stderr, "oca-test-device: %s not fetched, update stopped\n",
                     qPrintable(result.name));
        m_fetching = false;
        return;
    }
    QTimer::singleShot(result.aborted ? StoreMs : RetryMs, this, &AmpUpdateFlow::next);
}

void AmpUpdateFlow::reboot()
{
    m_updated = true;
    m_fetching = false;
    m_hooks.comeBack(m_rebootRemId.isEmpty() ? m_remId : m_rebootRemId, true);
}

void AmpUpdateFlow::onRemIdSet(const QString &remId)
{
    m_remId = remId;
    m_rebootRemId.clear();
    QTimer::singleShot(LeaveDelayMs, this, [this, remId] {
        m_hooks.leaveOca();
        QTimer::singleShot(LeaveDelayMs, this,
                           [this, remId] { m_hooks.comeBack(remId, m_updated); });
    });
}
