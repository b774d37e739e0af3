// The device properties page's geometry: the two columns, the mode sections, the note texts
// and the column divider.
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"

#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "Gui/Views/Tabs/CDevicePropertiesTopBar.h"
#include "Gui/Views/Tabs/DevicePropertiesSection.h"

#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QPainter>

#include <algorithm>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace devicePropertiesLayoutInternal {
// Places an item at (x, y) with the width, keeping its height; its bottom edge.
qreal placeItem(quorvel::Gui::Graphics::Items::CControlData *item, qreal x, qreal y, qreal width)
{
    if (!item)
        return y;
    item->setPos(QPointF(int(x), int(y)));
    const qreal height = item->rectangle().height();
    item->setRect(QRectF(item->rectangle().topLeft(), QSizeF(int(width), height)));
    return y + height;
}

// The width the widest caption of the buttons needs to show whole.
qreal captionsWidth(const QList<QList<quorvel::Gui::Graphics::Items::CControlData *>> &rows)
{
    int widest = 0;
    for (const auto &row : rows)
        for (quorvel::Gui::Graphics::Items::CControlData *button : row)
            if (const auto *control = dynamic_cast<const quorvel::Gui::Graphics::Items::CGraphicsSwitch *>(button))
                widest = std::max(widest, control->wholeTextWidth());
    return widest;
}
} // namespace devicePropertiesLayoutInternal

void ADevicePropertiesPage::layoutContent()
{
    if (!m_content || !m_nameLabel)
        return;
    if (QGraphicsLayout *layout = mainWidget()->layout())
        layout->activate();
    const QRectF area = m_content->geometry();
    const int leftWidth = int(0.4 * area.width());
    const QRectF left(0, 0, leftWidth, area.height());
    const qreal labelX = 7;
    const qreal itemX = 0.15 * left.width();
    const qreal itemWidth = 0.7 * left.width();

    m_nameLabel->setPos(labelX, 10);
    qreal bottom = devicePropertiesLayoutInternal::placeItem(
        slotItem(FN_Name), itemX, 10 + m_nameLabel->boundingRect().height(), itemWidth);
    const qreal remIdTop = std::max(0.15 * left.height(), bottom + 20);
    m_remIdLabel->setPos(labelX, remIdTop);
    bottom = devicePropertiesLayoutInternal::placeItem(
        slotItem(FN_RemId), itemX, remIdTop + m_remIdLabel->boundingRect().height(), itemWidth);
    const qreal modelTop = std::max(0.3 * left.height(), bottom + 20);
    m_modelLabel->setPos(labelX, modelTop);
    const qreal modelItemTop = modelTop + m_modelLabel->boundingRect().height();
    qreal modelBottom = devicePropertiesLayoutInternal::placeItem(slotItem(FN_ModelText), itemX,
                                                                  modelItemTop, itemWidth);
    if (CControlData *text = slotItem(FN_ModelText))
        text->setItemEnabled(false);
    qreal y = modelTop + m_modelLabel->boundingRect().height() + 7;
    for (int function = FN_ModelUlvo; function <= FN_ModelVantor; ++function) {
        CControlData *item = slotItem(function);
        if (!item)
            continue;
        y = devicePropertiesLayoutInternal::placeItem(item, itemX, y, itemWidth) + 2;
    }
    m_noteLabel->setPos(itemX, modelBottom + 22);
    m_noteText->setPos(itemX, modelBottom + 22 + m_noteLabel->boundingRect().height() + 4);
    updateTexts();

    layoutContentRight(QRectF(leftWidth, 0, int(0.6 * area.width()), area.height()));
}

qreal ADevicePropertiesPage::layoutModeSection(int index, const QRectF &column, qreal top)
{
    using devicePropertiesLayoutInternal::placeItem;
    if (index < 0 || index >= int(m_sections.size()))
        return top;
    Section *section = m_sections.at(size_t(index)).get();
    section->title->setPos(column.left() + 7, top);
    const qreal containerTop = top + section->title->boundingRect().height() + 10;
    const qreal margin = std::max(12.0, 0.03 * column.height());
    qreal labelWidth = 0;
    for (TextItem *label : section->rowLabels)
        labelWidth = std::max(labelWidth, label->boundingRect().width());
    int perRow = 0;
    for (const auto &row : section->rowButtons)
        perRow = std::max(perRow, int(row.size()));
    // The buttons are as wide as the widest caption needs whole, at least as wide as the
    // column's usual share gives them. The section starts a tenth of the column in, or as far
    // left as its title (7) where its buttons need the room. Where the rows' buttons side by
    // side do not fit the column even so, each row's buttons go under each other below its
    // label, the rows beside each other; only where that does not fit either do the buttons
    // share what the column leaves, their captions elided.
    constexpr qreal edge = 7;
    constexpr qreal labelGap = 10;
    constexpr qreal rowGap = 2;
    const qreal usual = std::min(120.0, (0.8 * column.width() - labelWidth - 10) / 3);
    const qreal buttonWidth = std::max(usual, devicePropertiesLayoutInternal::captionsWidth(section->rowButtons));
    const qreal acrossWidth = labelWidth + labelGap + perRow * (buttonWidth + rowGap) - rowGap;
    const int rows = int(section->rowLabels.size());
    const qreal stackedColumn = std::max(buttonWidth, labelWidth);
    const qreal stackedWidth = rows * stackedColumn + (rows - 1) * labelGap;
    const auto insetFor = [&](qreal width) {
        const qreal tenth = 0.1 * column.width();
        return tenth + width + edge <= column.width() ? tenth : edge;
    };
    const bool across = edge + acrossWidth + edge <= column.width() || edge + stackedWidth + edge > column.width();
    qreal width = 0;
    qreal bottom = margin;
    qreal inset = edge;
    if (across) {
        const bool whole = edge + acrossWidth + edge <= column.width();
        const qreal shown = whole ? buttonWidth
                                  : std::max(1.0, (column.width() - 2 * edge - labelWidth - labelGap) / perRow - rowGap);
        qreal y = margin;
        for (int r = 0; r < rows; ++r) {
            qreal rowHeight = section->rowLabels.at(r)->boundingRect().height();
            for (CControlData *button : section->rowButtons.at(r))
                rowHeight = std::max(rowHeight, button->rectangle().height());
            TextItem *label = section->rowLabels.at(r);
            label->setPos(0, y + (rowHeight - label->boundingRect().height()) / 2);
            qreal x = labelWidth + labelGap;
            for (CControlData *button : section->rowButtons.at(r)) {
                placeItem(button, x, y, shown);
                x += shown + rowGap;
            }
            y += rowHeight + rowGap;
        }
        bottom = y - rowGap;
        // The lines as long as three buttons' row, as the section always had them.
        width = std::max(labelWidth + labelGap + 3 * (shown + rowGap), labelWidth + labelGap + perRow * (shown + rowGap));
        inset = whole ? insetFor(acrossWidth) : edge;
        width = std::min(width, column.width() - inset - edge);
    } else {
        qreal x = 0;
        for (int r = 0; r < rows; ++r) {
            TextItem *label = section->rowLabels.at(r);
            label->setPos(x, margin);
            qreal y = margin + label->boundingRect().height() + 4;
            for (CControlData *button : section->rowButtons.at(r))
                y = placeItem(button, x, y, buttonWidth) + rowGap;
            bottom = std::max(bottom, y - rowGap);
            x += stackedColumn + labelGap;
        }
        width = stackedWidth;
        inset = insetFor(stackedWidth);
    }
    section->lines[0]->setLine(0, 0, width, 0);
    section->lines[1]->setLine(0, bottom + margin, width, bottom + margin);
    section->container->setPos(column.left() + inset, containerTop);
    section->container->resize(width, bottom + margin);
    return containerTop + bottom + margin;
}

void ADevicePropertiesPage::updateTexts()
{
    if (!m_noteLabel || !m_noteText)
        return;
    m_noteLabel->setText(tr("NOTE:"));
    const QRectF area = m_content ? m_content->geometry() : QRectF();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    m_noteText->setText(tr("Only newly added or duplicated devices\nmay be changed."));
    if (m_noteText->boundingRect().width() > int(0.4 * area.width()))
        m_noteText->setText(tr("Only newly added or\nduplicated devices\nmay be changed."));
}

void ADevicePropertiesPage::drawBackground(QPainter *painter, const QRectF &rect)
{
    ADetailsPage::drawBackground(painter, rect);
    const qreal barHeight = m_topBar ? m_topBar->geometry().height() : 0;
    const qreal x = int(0.4 * rect.width());
    painter->save();
    painter->setPen(palette().color(palette().currentColorGroup(), QPalette::Button));
    painter->drawLine(QPointF(rect.left() + x, rect.top() + barHeight),
                      QPointF(rect.left() + x, rect.top() + rect.height() - barHeight));
    painter->restore();
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
