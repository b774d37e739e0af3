// The dialogs' two loops, not pass/fail:
// - progress: updates of the progress dialog (each with its pending events) against the same
//   number of QProgressBar::setValue calls, in the same run;
// - remote ids: opening the remote-id dialog while every id of the remote-id range (6,300)
//   is blocked, so its search walks the whole range, against a walk of a QSet of the same ids.
// Usage: tesk-dialogs-bench [--updates N]   (default 10000)
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/CProgressHandler.h"
#include "Gui/CRemIdSpinBox.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Dialogs/CRemIdSelectionDialog.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSet>

#include <cstdio>

using namespace P7742;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

void progress(int updates)
{
    GuiFixture f;
    Controller::CProgressHandler *handler = f.controller().progressHandler();
    handler->setMaxValue(updates);
    GUI::Dialogs::ProgressDialog::CProgressDialog dialog;
    dialog.start();
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= updates; ++i) {
        Controller::CProgressInformation information = dialog.progressInformation();
        information.setCurrentValue(i);
        dialog.setProgressInformation(information);
        dialog.updateDialog();
    }
    const qint64 shown = timer.nsecsElapsed();
    QProgressBar bar;
    bar.setRange(0, updates);
    bar.show();
    timer.restart();
    for (int i = 1; i <= updates; ++i)
        bar.setValue(i);
    const qint64 plain = timer.nsecsElapsed();
    std::printf("progress: %d updates\n", updates);
    std::printf("  progress dialog          %8.2f ms  (%.2f us each)\n", shown / 1e6, shown / 1e3 / updates);
    std::printf("  QProgressBar::setValue   %8.2f ms  (%.2f us each)\n", plain / 1e6, plain / 1e3 / updates);
}

void remoteIds()
{
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    ProjectFixture p(&driver);
    std::printf("remote ids: filling the range...\n");
    QSet<quint16> ids;
    for (quint8 subnet = 0; subnet < 100; ++subnet) {
        for (quint8 device = 1; device <= 63; ++device) {
            const CRemId id(subnet, device);
            ids.insert(id.id());
            if (subnet == 1 && device >= 5 && device <= 8)
                continue; // the fixture's devices hold these
            p.addDevice(DeviceRig::kTovan, subnet, device, true);
        }
    }
    QElapsedTimer timer;
    timer.start();
    GUI::Dialogs::CRemIdSelectionDialog dialog(CRemId(0, 1), CRemId::RemIdMode::RemId);
    const qint64 opening = timer.nsecsElapsed();
    auto *spin = dialog.findChild<GUI::CRemIdSpinBox *>();
    timer.restart();
    int free = 0;
    CRemId id(0, 1);
    for (int step = 0; step < ids.size(); ++step) {
        if (!ids.contains(id.id()))
            ++free;
        id = spin->calcRemIdAfterStepUp(id, 1);
    }
    const qint64 walk = timer.nsecsElapsed();
    std::printf("remote ids: %d blocked, dialog blocked %d\n", int(ids.size()), int(dialog.blockedIds().size()));
    std::printf("  opening the dialog       %8.2f ms  (aim: under 100 ms)\n", opening / 1e6);
    std::printf("  QSet walk of the range   %8.2f ms  (%d free)\n", walk / 1e6, free);
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    progress(GuiBenchApplication::countOption("--updates", 10000));
    remoteIds();
    return 0;
}
