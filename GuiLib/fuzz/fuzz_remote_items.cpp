// Feeds arbitrary bytes to the remote-control item payload as the remote view pastes it from
// the clipboard (any program can put it there) or takes it from a drop: a damaged payload is
// refused whole; one that reads gives its items' rectangles, and what it writes reads again
// into as many items.
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"

#include <QApplication>
#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv); // items may still be deleted at exit: never destroyed
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CGraphicsRemoteItemMimeData payload(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (payload.readFailed()) {
        if (!payload.remoteItems().isEmpty() || payload.hotSpotItem() != nullptr)
            std::abort();
        return 0;
    }
    const QPointF drop(120, 80);
    payload.boundingRect(drop);
    payload.hotSpotBoundingRect(drop);
    for (const CControlData *item : payload.remoteItems())
        payload.initialPosition(item->uniqueId());
    const CGraphicsRemoteItemMimeData again(payload.data());
    if (again.readFailed() || again.remoteItems().size() != payload.remoteItems().size()) {
        std::fprintf(stderr, "%d items read, %d of them read again from what they wrote\n",
                     int(payload.remoteItems().size()), again.readFailed() ? -1 : int(again.remoteItems().size()));
        std::abort();
    }
    return 0;
}
