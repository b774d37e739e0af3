// The channel properties page: its two captions and controls, the setters the tab fills
// them through, the layout and the separator line.
#include "Gui/Views/Tabs/CChannelPropertiesPage.h"

#include "Gui/CDeviceStringValidator.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsEdit.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "types/RemoteControlTypes.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

using DetailsViews::CDetailsControlBar;

CChannelPropertiesPage::CChannelPropertiesPage(QWidget *parent, ADetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo)
    : ADetailsPage(parent, definition, pageInfo)
{
    setSlotCount(F_Count);
    createItems();
    setWorkMode(quorvel::Gui::Graphics::WM_Operate);
}

CChannelPropertiesPage::~CChannelPropertiesPage() = default;

void CChannelPropertiesPage::createItems()
{
    if (pageBody())
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    m_topBar = new CDetailsControlBar(mainWidget());
    layout->addItem(m_topBar);
    layout->setStretchFactor(m_topBar, 1);
    createContent();
    layout->addItem(pageBody());
    layout->setStretchFactor(pageBody(), 10);
    m_bottomBar = new CDetailsControlBar(mainWidget());
    layout->addItem(m_bottomBar);
    layout->setStretchFactor(m_bottomBar, 1);
    mainWidget()->setLayout(layout);
    layoutContent();
}

void CChannelPropertiesPage::createContent()
{
    auto *content = new QGraphicsWidget(mainWidget());
    setPageBody(content);
    const QBrush text = palette().brush(palette().currentColorGroup(), QPalette::Text);
    m_nameCaption = new TextItem(tr("Channel name"), content);
    m_speakerCaption = new TextItem(tr("Loudspeaker setup"), content);
    m_nameCaption->setBrush(text);
    m_speakerCaption->setBrush(text);
    createDummyItem(quorvel::Gui::RCT_Edit, F_ChannelName, content);
    if (auto *edit = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsEdit *>(control(F_ChannelName));
        edit && edit->lineEdit())
        edit->lineEdit()->setValidator(new CDeviceStringValidator(this));
    createDummyItem(quorvel::Gui::RCT_List, F_Speaker, content);
}

void CChannelPropertiesPage::createTopBar()
{
    if (!m_topBar)
        m_topBar = new CDetailsControlBar(mainWidget());
}

void CChannelPropertiesPage::createBottomBar()
{
    if (!m_bottomBar)
        m_bottomBar = new CDetailsControlBar(mainWidget());
}

quint64 CChannelPropertiesPage::uniqueId(Function function) const
{
    return function == F_ChannelName || function == F_Speaker ? ADetailsPage::uniqueId(int(function)) : 0;
}

CChannelPropertiesPage::CControlData *CChannelPropertiesPage::control(Function function) const
{
    const quint64 id = uniqueId(function);
    return id ? findItem(id) : nullptr;
}

void CChannelPropertiesPage::setChannelName(const QString &name)
{
    if (CControlData *item = control(F_ChannelName))
        item->setRemoteValue(name, QVariant(), true);
}

void CChannelPropertiesPage::setSpeaker(unsigned short speakerId)
{
    if (CControlData *item = control(F_Speaker))
        item->setRemoteValue(QVariant(speakerId), QVariant(), true);
}

void CChannelPropertiesPage::setSpeakerList(const SpeakerList &speakers)
{
    CControlData *item = control(F_Speaker);
    if (!item)
        return;
    item->clearValues(QString());
    for (const auto &entry : speakers)
        item->appendValue(entry.first, QVariant(int(entry.second)), QString());
    // The fields follow the longest entry.
    layoutContent();
    resetCachedContent();
    viewport()->update();
}

void CChannelPropertiesPage::setEnabledFlag(Function function, bool enabled)
{
    CControlData *item = control(function);
    if (!item)
        return;
    if (enabled)
        item->setControlFlag(quorvel::Gui::CF_Enabled);
    else
        item->removeControlFlag(quorvel::Gui::CF_Enabled);
}

void CChannelPropertiesPage::setChannelNameEditingEnabled(bool enabled)
{
    setEnabledFlag(F_ChannelName, enabled);
}

void CChannelPropertiesPage::setSpeakerEditingEnabled(bool enabled)
{
    setEnabledFlag(F_Speaker, enabled);
}

void CChannelPropertiesPage::setEditingDisabled()
{
    setEnabledFlag(F_ChannelName, false);
    setEnabledFlag(F_Speaker, false);
}

void CChannelPropertiesPage::setChannelNameDifferentValues(bool different)
{
    setDifferentValues(uniqueId(F_ChannelName), different);
}

void CChannelPropertiesPage::setSpeakerDifferentValues(bool different)
{
    setDifferentValues(uniqueId(F_Speaker), different);
}

void CChannelPropertiesPage::layoutContent()
{
    QGraphicsWidget *content = pageBody();
    CControlData *name = control(F_ChannelName);
    CControlData *speaker = control(F_Speaker);
    if (!content || !m_nameCaption || !m_speakerCaption || !name || !speaker)
        return;
    if (QGraphicsLayout *layout = mainWidget()->layout())
        layout->activate();
    const qreal W = content->size().width();
    const qreal H = content->size().height();
    if (!(W > 0) || !(H > 0))
        return;
    // The fields fill the left column but for the captions' margin on either side, and are
    // at least as wide as the loudspeaker list's longest entry needs: the column widens for
    // them where the page is narrow ("No loudspeaker available." cut short before).
    constexpr int kMargin = 7;
    const int fieldLeft = kMargin;
    const int fieldWidth = qMax(qMax(0, int(0.4 * W) - 2 * kMargin), speakerListWidth());
    m_columnWidth = fieldLeft + fieldWidth + kMargin;
    const qreal nameCaptionHeight = m_nameCaption->boundingRect().height();
    m_nameCaption->setPos(kMargin, 10);
    const QRectF nameRect = name->rectangle();
    name->setRect(QRectF(fieldLeft, int(10 + nameCaptionHeight + 7), fieldWidth, nameRect.height()));
    const qreal speakerY = std::max(0.15 * H, 10 + nameCaptionHeight + nameRect.height() + 20);
    m_speakerCaption->setPos(kMargin, speakerY);
    const QRectF speakerRect = speaker->rectangle();
    speaker->setRect(QRectF(fieldLeft, int(speakerY + m_speakerCaption->boundingRect().height() + 7), fieldWidth,
                            speakerRect.height()));
}

int CChannelPropertiesPage::speakerListWidth() const
{
    const auto *list = dynamic_cast<const quorvel::Gui::Graphics::Items::CGraphicsComboBox *>(control(F_Speaker));
    const QComboBox *box = list ? list->comboBox() : nullptr;
    if (box == nullptr)
        return 0;
    // The box's style draws its text inside the edit field less a button margin on either
    // side; the rest of the box (frame and arrow) comes on top, for the widest entry.
    const QFontMetrics metrics = box->fontMetrics();
    int text = 0;
    for (int i = 0; i < box->count(); ++i)
        text = qMax(text, qMax(metrics.horizontalAdvance(box->itemText(i)), metrics.boundingRect(box->itemText(i)).width()));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = QRect(0, 0, 1000, qMax(box->height(), box->minimumSizeHint().height()));
    const QStyle *style = box->style();
    const int field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, box);
    const int around = option.rect.width() - field + 2 * margin;
    return qMax(text + around, style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), box).width());
}

void CChannelPropertiesPage::drawBackground(QPainter *painter, const QRectF &rect)
{
    ADetailsPage::drawBackground(painter, rect);
    if (!m_topBar || !m_bottomBar)
        return;
    // At 40 % of the width, or right of the fields where they need more.
    qreal x = rect.left() + 0.4 * rect.width();
    if (QGraphicsWidget *content = pageBody())
        x = qMax(x, content->mapToScene(QPointF(m_columnWidth, 0)).x());
    const qreal top = m_topBar->geometry().bottom();
    const qreal bottom = m_bottomBar->geometry().top();
    painter->save();
    painter->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button), 1));
    painter->drawLine(QPointF(x, top), QPointF(x, bottom));
    painter->restore();
}

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
