#include "Gui/CCollapsibleDockHeader.h"

#include "CFont.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QPainter>

namespace P7742::GUI {

CCollapsibleDockHeader::CCollapsibleDockHeader(QWidget *parent)
    : QPushButton(parent)
{
    setup();
}

CCollapsibleDockHeader::CCollapsibleDockHeader(const QString &text, bool toggleOrientation, QWidget *parent)
    : QPushButton(text, parent)
    , m_toggleOrientation(toggleOrientation)
{
    setup();
}

void CCollapsibleDockHeader::setup()
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A square of a standard push button's height, once it is polished by the style.
    quorvel::Gui::CPushButton probe;
    QApplication::style()->polish(&probe);
    const int side = probe.minimumHeight();
    m_sizeHint = QSize(side, side);
}

void CCollapsibleDockHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), palette().brush(QPalette::Current, QPalette::Button).color());
    if (hasFocus())
        painter.drawRect(0, 0, width() - 1, height() - 1);
    const int g = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    const QString path = isChecked() ? QStringLiteral(":/images/foldingWidgetOpen_12x12.png")
                                     : QStringLiteral(":/images/foldingWidgetClosed_12x12.png");
    const QPixmap icon(quorvel::Gui::CQuorvelStyle::resourcePath(path));
    const QSize iconSize = icon.isNull() ? QSize(12, 12) : icon.size() / icon.devicePixelRatio();
    const bool verticalBar = m_toggleOrientation && isChecked();
    if (verticalBar)
        painter.drawPixmap(width() / 2 - iconSize.width() / 2, g, icon);
    else
        painter.drawPixmap(g, height() / 2 - iconSize.height() / 2, icon);

    auto *appStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    const quorvel::Gui::CFont font = appStyle ? appStyle->font(1) : quorvel::Gui::CFont();
    painter.setFont(font);
    painter.setPen(font.color());
    const int pointSize = font.pointSize();
    const QFontMetrics metrics(font);
    if (verticalBar) {
        const int x = iconSize.height() + 2 * g;
        const QString text = metrics.elidedText(this->text(), Qt::ElideRight, height() - 2 * g - x);
        painter.rotate(90);
        painter.drawText(x, pointSize / 2 - width() / 2 - 1, text);
    } else {
        const int x = iconSize.width() + 2 * g;
        const QString text = metrics.elidedText(this->text(), Qt::ElideRight, width() - g - x);
        painter.drawText(x, height() / 2 + pointSize / 2 - 1, text);
    }
}

} // namespace P7742::GUI
