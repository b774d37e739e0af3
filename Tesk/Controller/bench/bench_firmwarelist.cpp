// The firmware list: one local search over a firmware folder of 200 sub-folders (one
// descriptor each), against a bare walk of the same folder that opens and parses every
// descriptor with QDomDocument, in the same run; then one merge of 100 web entries followed by
// the record sync of the project, and the same again with nothing changed. The search runs on
// the GUI thread when the main window shows and after every download. Not pass/fail.
// Usage: tesk-firmware-list-bench [--runs N]   (default 50)
#include "BenchTiming.h"
#include "ControllerFixture.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/WebUpdate/CFirmwareUpdateManager.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using BenchTiming::print;
using BenchTiming::Stats;
using BenchTiming::timed;
using P7742::Controller::WebUpdate::CFirmwareUpdateManager;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Opens and parses every descriptor one level down, as the search does, without its rules.
int bareWalk(const QString &folder)
{
    int parsed = 0;
    const QDir root(folder);
    for (const QFileInfo &sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        for (const QFileInfo &file : QDir(sub.absoluteFilePath()).entryInfoList({ "*.update" }, QDir::Files)) {
            QFile f(file.absoluteFilePath());
            QDomDocument document;
            if (f.open(QIODevice::ReadOnly) && document.setContent(&f))
                ++parsed;
        }
    }
    return parsed;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ControllerFixture::usePrivateHome();
    QApplication app(argc, argv);
    const int runs = BenchTiming::countArgument(app.arguments(), QStringLiteral("--runs"), 50);

    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/fw");
    const char *models[] = { "Tovan", "Mirra", "Ulvo", "Pessa" };
    for (int i = 0; i < 200; ++i) {
        const QString xml = QStringLiteral("<LOADER DEVICETYPE=\"%1\" VERSION=\"V1.%2.0\"><RELEASENOTES FILE=\"notes.pdf\"/>"
                                           "<FILE NAME=\"image.bin\"/></LOADER>")
                                .arg(QLatin1String(models[i % 4]))
                                .arg(i);
        if (!writeFile(QStringLiteral("%1/sub%2/fw.update").arg(folder).arg(i), xml.toUtf8()))
            return 1;
    }

    quorvel::CoreLib::WebUpdate::CWebUpdateManager client;
    client.setLastWebSearch(QDateTime::currentDateTime());
    CFirmwareUpdateManager manager(folder, &client);
    const Stats first = timed(1, [&] { manager.localFirmwareSearch(); });
    const Stats search = timed(runs, [&] { manager.localFirmwareSearch(); });
    int parsed = 0;
    const Stats walk = timed(runs, [&] { parsed = bareWalk(folder); });
    std::printf("200 sub-folders: %d entries, %d descriptors parsed by the walk, %d runs\n",
                manager.countFirmwares(1), parsed, runs);
    print("first search", first);
    print("search (no change)", search);
    print("bare walk and parse", walk);
    std::printf("search / walk: p50 x%.2f\n", walk.p50 > 0 ? search.p50 / walk.p50 : 0.0);

    // 100 web entries into an empty list, then the project's records after it.
    ControllerFixture fixture;
    auto *control = qobject_cast<P7742::Controller::CFirmwareCtrl *>(
        fixture.controller->slotObject(P7742::Controller::MS_Firmware));
    if (control == nullptr)
        return 1;
    CFirmwareUpdateManager web(QString(), &client);
    std::vector<std::unique_ptr<CDownloadProperty>> offered;
    QList<CDownloadProperty *> list;
    for (int i = 0; i < 100; ++i) {
        offered.push_back(std::make_unique<CDownloadProperty>(QLatin1String(models[i % 4]), QStringLiteral("V2.%1.0").arg(i),
                                                              QStringLiteral("http://192.0.2.1/%1.zip").arg(i),
                                                              QStringLiteral("http://192.0.2.1/%1.pdf").arg(i),
                                                              quorvel::CoreLib::WebUpdate::LocationWeb));
        list.append(offered.back().get());
    }
    const auto mergeAndSync = [&] {
        web.mergePropertieLists(list);
        control->setAmplifierFirmwareProperties(web.firmwareList());
    };
    const Stats added = timed(1, mergeAndSync);
    const Stats again = timed(runs, mergeAndSync);
    const int records = fixture.controller->currentProject()->dataSet().serviceData()->amplifierFirmwaresCount();
    std::printf("100 web entries: %d records\n", records);
    print("merge and sync (new)", added);
    print("merge and sync (no change)", again);
    return manager.countFirmwares(1) == 200 && records == 100 ? 0 : 1;
}
