#include "Gui/CDesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>

namespace P7742::GUI {

namespace {

std::unique_ptr<ADesktopLauncher> &installed()
{
    static std::unique_ptr<ADesktopLauncher> launcher = std::make_unique<CDesktopLauncher>();
    return launcher;
}

} // namespace

bool CDesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void CDesktopLauncher::startDetached(const QString &program, const QStringList &arguments, QObject *parent)
{
    auto *process = new QProcess(parent);
    if (parent == nullptr)
        QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                         &QObject::deleteLater);
    process->start(program, arguments);
}

ADesktopLauncher &desktopLauncher()
{
    return *installed();
}

std::unique_ptr<ADesktopLauncher> installDesktopLauncher(std::unique_ptr<ADesktopLauncher> launcher)
{
    std::unique_ptr<ADesktopLauncher> previous = std::move(installed());
    installed() = launcher ? std::move(launcher) : std::make_unique<CDesktopLauncher>();
    return previous;
}

} // namespace P7742::GUI
