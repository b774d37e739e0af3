#pragma once

// oca-test-device --lxcmd: the network side of one simulated amplifier's firmware update, beside
// its OCA stack. Its command page answers the link states, takes the TFTP server address
// (SETALTSERVERIP) and the remote id (REMIDSET). Once EndUpdateProcess has been answered it
// leaves OCA, fetches the three images in order from port 69 of that address, waits its reboot
// and comes back announced as updated; after a REMIDSET answer it leaves OCA and comes back
// with that id. Faults and records are line commands of the launcher.
//
// The flow runs on the launcher's Qt event loop; the launcher does what the hooks ask of the
// amplifier's OCA stack and announcement.

#include "AmpTftpClient.h"
#include "LxCmdResponder.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class AmpUpdateFlow : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // Sessions closed, new ones refused, the announcement withdrawn.
        std::function<void()> leaveOca;
        // OCA again, announced with the remote id (updated: GUID version 4, new firmware).
        std::function<void(const QString &remId, bool updated)> comeBack;
    };
    struct Ports
    {
        quint16 http = 80;
        quint16 tftp = 69;
    };

    AmpUpdateFlow(const QHostAddress &address, const QString &remId, const Hooks &hooks,
                  const Ports &ports, int rebootMs);
    bool listen();

    // The firmware manager has answered EndUpdateProcess.
    void onUpdateEnded();

    // The line commands that are the flow's: "fault <amp> links|http|tftp-skip|tftp-abort|
    // tftp-put|reboot-remid ...", "http <amp>", "tftp <amp>". True when the line was one of
    // them; its answer lines (the last "ok" or "error ...") in answer.
    bool command(const QStringList &words, QStringList *answer);
    // Ends every fault of the flow.
    void clearFaults();

private:
    void leaveAndFetch();
    void next();
    void onTransferFinished(const AmpTftpClient::Result &result);
    void reboot();
    void onRemIdSet(const QString &remId);
    QString record(const AmpTftpClient::Result &result) const;

    QHostAddress m_address;
    QString m_remId;
    Hooks m_hooks;
    Ports m_ports;
    int m_rebootMs;
    LxCmdResponder m_page;
    AmpTftpClient m_client;
    bool m_fetching = false;
    bool m_updated = false;
    int m_image = 0;
    int m_attempts = 0;
    bool m_putDone = false;
    QStringList m_tftpRecord;
    // Faults.
    QSet<QString> m_skipped;
    QHash<QString, int> m_abortAfter; // once each
    QString m_putName;
    QString m_rebootRemId;
};
