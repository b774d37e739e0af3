#include "CSignalWindow.h"

#include "CQuorvelStyle.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>

namespace quorvel::Gui {

CSignalWindow::CSignalWindow(QWidget *target, const QString &imagePath)
    : QLabel(nullptr)
    , m_target(target)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_target) {
        setParent(m_target->parentWidget());
        m_target->installEventFilter(this);
    }
    loadImage(imagePath);
}

CSignalWindow::~CSignalWindow()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

bool CSignalWindow::loadImage(const QString &path)
{
    const QPixmap pixmap = QPixmap::fromImage(CQuorvelStyle::screenImage(path));
    if (pixmap.isNull())
        return false;
    setPixmap(pixmap);
    resize(pixmap.size() / pixmap.devicePixelRatio());
    positionSignal();
    return true;
}

void CSignalWindow::positionSignal()
{
    if (!m_target)
        return;
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : m_target->width() - width();
    m_offset = QPoint(x, 0);
    move(m_target->pos() + m_offset);
}

void CSignalWindow::pickSignal()
{
    if (m_target)
        move(m_target->pos() + m_offset);
}

bool CSignalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_target && watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
            pickSignal();
            break;
        case QEvent::Resize:
            positionSignal();
            break;
        case QEvent::ParentChange:
            setParent(m_target->parentWidget());
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace quorvel::Gui
