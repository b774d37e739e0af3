#include "Gui/StandIns/CRemoteView.h"

#include <QPixmap>

namespace P7742::GUI::Views {

void CRemoteView::onRemoteItemAdded(quint64 itemId, const QVariant &)
{
    calls << QStringLiteral("onRemoteItemAdded %1").arg(itemId);
}

void CRemoteView::onRemoteItemAboutToBeRemoved(quint64 itemId, const QVariant &)
{
    calls << QStringLiteral("onRemoteItemAboutToBeRemoved %1").arg(itemId);
}

bool CRemoteView::remoteItemFunctionKeys(quint64 itemId, QStringList &keys)
{
    keys << QStringLiteral("key%1").arg(itemId);
    return true;
}

QPixmap CRemoteView::contentPixmap()
{
    QPixmap pixmap(size().expandedTo(QSize(1, 1)));
    pixmap.fill(palette().color(QPalette::Window));
    return pixmap;
}

} // namespace P7742::GUI::Views
