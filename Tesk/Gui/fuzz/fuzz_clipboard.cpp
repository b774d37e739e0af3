// Feeds arbitrary bytes to the clipboard payloads as another program may have put them on the
// clipboard. Input: one byte of options (bits 0-1: the payload that pastes, 0 devices,
// 1 groups, 2 channels; bits 2-3: the format the bytes are offered under, kinds 1 to 4), then
// the bytes. A document that a payload writes after reading them (one that holds records
// with their ids) must read again in a fresh payload of its kind.
#include "ControllerFixture.h"

#include "Gui/CClipboardData.h"
#include "Gui/CDeviceChannelClipboardData.h"
#include "Gui/CDeviceClipboardData.h"
#include "Gui/CGroupNodeClipboardData.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace P7742::GUI;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

ControllerFixture &fixture()
{
    static ControllerFixture f;
    return f;
}

std::unique_ptr<CClipboardData> payload(int which)
{
    P7742::Controller::CController *controller = fixture().controller.get();
    switch (which) {
    case 0:
        return std::make_unique<CDeviceClipboardData>(controller);
    case 1:
        return std::make_unique<CGroupNodeClipboardData>(controller);
    default:
        return std::make_unique<CDeviceChannelClipboardData>(controller);
    }
}

// Offers the bytes under the kind's format and pastes them into the payload; checks what
// it writes back.
void paste(int which, MimeFormat kind, const QByteArray &bytes)
{
    auto *offered = new QMimeData;
    offered->setData(mimeFormat(kind), bytes);
    QGuiApplication::clipboard()->setMimeData(offered, QClipboard::Clipboard); // the clipboard owns it

    const std::unique_ptr<CClipboardData> pasted = payload(which);
    if (pasted->fromClipboard() && pasted->mime() != 0) {
        const QByteArray written = pasted->xmlData();
        pasted->textString();
        pasted->mimeData();
        const std::unique_ptr<CClipboardData> again = payload(which);
        if (!written.isEmpty() && !again->setXmlData(written)) {
            std::fprintf(stderr, "Written, not read again:\n%s\n", written.constData());
            std::abort();
        }
    }
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ControllerFixture::usePrivateHome();
    // Never destroyed: at exit the SQL driver's registry is gone before the application's
    // clean-up would reach it.
    new QApplication(*argc, *argv);
    qInstallMessageHandler(quiet);
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int which = data[0] & 3;
    const auto kind = MimeFormat(((data[0] >> 2) & 3) + 1);
    paste(which > 2 ? 2 : which, kind, QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)));
    return 0;
}
