// Feeds arbitrary bytes to the CAN firmware update script: read from a file in a folder of its
// own, then walked line by line as the firmware update runs it, with the runner's answers taken
// from the script's last byte, and searched and jumped in as the runner does. Every path handed
// to the runner must stay within the script's folder.
#include "FirmwareUpdate/CUpdateScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvel::RemLib::CanLib::FirmwareUpdate;

namespace {

QString scriptPath()
{
    static QTemporaryDir scratch;
    static const QString folder = [] {
        const QString sub = scratch.path() + QStringLiteral("/update");
        QDir().mkpath(sub);
        return sub;
    }();
    return folder + QStringLiteral("/script.xml");
}

bool insideFolder(const QString &path, const QString &folder)
{
    const QString cleaned = QDir::cleanPath(path);
    return cleaned == folder || cleaned.startsWith(folder + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = scriptPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    CUpdateScript script;
    if (script.setScriptFile(path) != 0)
        return 0;
    const QString folder = QDir::cleanPath(script.scriptDir());
    const unsigned answers = size > 0 ? data[size - 1] : 0;
    int step = 0;
    QObject::connect(
        &script, &CUpdateScript::processAction,
        [&](int, UpdateAction, QVector<QVariant> parameters, ProcessActionState &state) {
            for (const QVariant &parameter : parameters) {
                const QString text = parameter.toString();
                if (text.startsWith(folder + QLatin1Char('/')) && !insideFolder(text, folder))
                    std::abort();
            }
            static const ProcessActionState kStates[] = { StateOk, StateSkipNext,
                                                          StateWaitAcknowledge, StateOk };
            state = kStates[(answers >> (2 * (step++ % 4))) & 3];
        });
    // Each call moves on by at least one line or ends: the bound only guards the loop.
    for (int calls = 0; calls <= script.count() + 1; ++calls) {
        if (script.parseNext() == StateEndOfScript)
            break;
        script.lineNumber();
        script.currentAction();
    }
    const int hardware = script.findName(QStringLiteral("HARDWARE"), 0);
    const int block = script.findAction(UpdateBlock, -1);
    script.restart();
    for (const int index : { hardware, block, script.count() - 1, script.count() })
        script.jumpTo(index);
    return 0;
}
