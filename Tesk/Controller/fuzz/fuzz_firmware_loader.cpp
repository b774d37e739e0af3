// Feeds arbitrary bytes to the firmware list: as the "LOADER" descriptor of a local firmware
// folder's sub-folder, or as the web description whose firmware section the list offers.
// Input: one byte of options (bit 0: the web description), then the file. A local entry's
// release notes must lie within its sub-folder.
#include "ControllerFixture.h"
#include "Controller/WebUpdate/CFirmwareUpdateManager.h"
#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using P7742::Controller::WebUpdate::CFirmwareUpdateManager;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::CoreLib::WebUpdate::CWebUpdateManager;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

bool write(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    ControllerFixture::usePrivateHome();
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir scratch;
    static const QString firmware = scratch.path() + QStringLiteral("/fw");
    static const QString sub = firmware + QStringLiteral("/one");
    static const QString web = scratch.path() + QStringLiteral("/web.xml");
    QDir().mkpath(sub);
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    CWebUpdateManager client;
    client.setLastWebSearch(now.addDays(-3));
    CFirmwareUpdateManager manager(firmware, &client);
    manager.setClock([now] { return now; });
    if (data[0] & 1) {
        if (!write(web, data + 1, size - 1))
            std::abort();
        client.setUpdateFilePath(web);
        manager.on_webSearchFinished();
        client.setUpdateFilePath(QString());
    } else {
        if (!write(sub + QStringLiteral("/d.update"), data + 1, size - 1))
            std::abort();
        manager.localFirmwareSearch();
        const QString folder = QDir(sub).absolutePath();
        for (const CDownloadProperty *entry : manager.firmwareList()) {
            if (entry->m_infoUrl != folder && !entry->m_infoUrl.startsWith(folder + QLatin1Char('/')))
                std::abort();
        }
    }
    manager.webSearchRequired();
    manager.countFirmwares(0);
    return 0;
}
