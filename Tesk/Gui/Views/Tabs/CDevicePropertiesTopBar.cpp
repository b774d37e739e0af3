// The hint bars of the device properties pages.
#include "Gui/Views/Tabs/CDevicePropertiesTopBar.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneResizeEvent>
#include <QGraphicsSimpleTextItem>
#include <QPalette>
#include <QStyle>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicePropertiesTopBar::CDevicePropertiesTopBar(QGraphicsItem *parent)
    : CDetailsControlBar(parent)
{
    // A virtual call in the constructor reaches this class's setup; the disabled bar
    // replaces the items in its own constructor.
    CDevicePropertiesTopBar::setupUi();
}

CDevicePropertiesTopBar::~CDevicePropertiesTopBar() = default;

QStringList CDevicePropertiesTopBar::texts() const
{
    QStringList list;
    for (const QGraphicsSimpleTextItem *text : m_texts)
        list << text->text();
    return list;
}

void CDevicePropertiesTopBar::freeUi()
{
    // Children of the bar: deleting them removes them from it.
    const QList<QGraphicsSimpleTextItem *> texts = m_texts;
    m_texts.clear();
    for (QGraphicsSimpleTextItem *text : texts)
        delete text;
    delete m_icon;
    m_icon = nullptr;
}

void CDevicePropertiesTopBar::createItems(const QString &first, const QString &second, const QString &third)
{
    m_icon = new QGraphicsPixmapItem(this);
    for (const QString &text : { first, second, third })
        m_texts << new QGraphicsSimpleTextItem(text, this);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CDevicePropertiesTopBar::setupUi()
{
    createItems(tr("Deactivate"), tr("Edit amps"), tr("to quit editing the amplifiers list."));
}

void CDevicePropertiesTopBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CDetailsControlBar::updateStyleSettings(style);
    const QBrush brush = palette().brush(palette().currentColorGroup(), QPalette::Text);
    for (int i = 0; i < m_texts.size(); ++i) {
        QGraphicsSimpleTextItem *text = m_texts.at(i);
        if (style)
            text->setFont(QFont(style->font(i == 1 ? 12 : 11)));
        text->setBrush(brush);
    }
    if (m_icon) {
        const QString path = quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/ic_circle_left.png"),
                                                                        quorvel::Gui::CQuorvelStyle::CM_Night);
        m_icon->setPixmap(QPixmap(path));
    }
}

void CDevicePropertiesTopBar::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    CDetailsControlBar::resizeEvent(event);
    const QSizeF size = event->newSize();
    if (size.width() <= 0 || size.height() <= 0 || m_texts.isEmpty())
        return;
    const int spacing = QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    qreal x = spacing;
    if (m_icon) {
        const QRectF icon = m_icon->boundingRect();
        m_icon->setPos(x, int(size.height() / 2 - icon.height() / 2) - 1);
        x += icon.width() + spacing;
    }
    const int y = int(size.height() / 2 - QFontMetrics(m_texts.first()->font()).height() / 2.0);
    for (QGraphicsSimpleTextItem *text : m_texts) {
        text->setPos(x, y);
        x += text->boundingRect().width() + spacing;
    }
}

CDevicePropertiesDisabledTopBar::CDevicePropertiesDisabledTopBar(QGraphicsItem *parent)
    : CDevicePropertiesTopBar(parent)
{
    freeUi();
    CDevicePropertiesDisabledTopBar::setupUi();
}

void CDevicePropertiesDisabledTopBar::setupUi()
{
    createItems(tr("Activate"), tr("Edit amps"), tr("to configure the amplifiers in your list."));
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
