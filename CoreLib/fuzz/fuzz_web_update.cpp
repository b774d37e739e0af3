// Feeds arbitrary bytes to the web search as the update server's answer: the search runs on a
// "data:" URL that carries the input, so the reply comes from Qt's in-process data handler
// and no socket is opened. The description is saved into the scratch folder when accepted and
// removed with the manager; its sections are then looked up as the firmware list does.
#include "FuzzScratch.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDomElement>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvel::CoreLib::WebUpdate;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = FuzzScratch::instance().freshFolder(QStringLiteral("web")) + '/';
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    bool done = false;
    {
        CWebUpdateManager manager(QStringLiteral("Tesk"), folder, QString(), 80);
        QObject::connect(&manager, &CWebUpdateManager::webSearchFinished, [&done] { done = true; });
        QObject::connect(&manager, &CWebUpdateManager::errorMessageWebSearch,
                         [&done](const QString &) { done = true; });
        // Every byte percent-encoded, "/" too: the saved file's name is the same for any input.
        const QString url = QStringLiteral("data:text/xml,") + QString::fromLatin1(body.toPercentEncoding());
        if (!manager.webSearch(url))
            std::abort();
        const QDeadlineTimer deadline(5000);
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!done)
            std::abort();
        for (const char *section : { "firmware", "remlib", "application" }) {
            const QDomElement element = manager.webSearchElemente(QLatin1String(section));
            for (QDomElement device = element.firstChildElement(); !device.isNull();
                 device = device.nextSiblingElement())
                device.attribute(QStringLiteral("name"));
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
