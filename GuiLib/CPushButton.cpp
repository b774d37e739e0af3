#include "CPushButton.h"

#include "CQuorvelStyle.h"

#include "AssignIfChanged.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace quorvel::Gui {

CPushButton::CPushButton(QWidget *parent)
    : CPushButton(-1, parent)
{ }

CPushButton::CPushButton(int colorIndex, QWidget *parent)
    : CActionPushButton(parent)
    , m_colorIndex(colorIndex)
{
    init();
}

CPushButton::CPushButton(const QString &text, int colorIndex, QWidget *parent)
    : CActionPushButton(text, parent)
    , m_colorIndex(colorIndex)
{
    init();
}

CPushButton::CPushButton(const QIcon &icon, const QString &text, int colorIndex, QWidget *parent)
    : CActionPushButton(icon, text, parent)
    , m_colorIndex(colorIndex)
{
    init();
}

CPushButton::~CPushButton() = default;

void CPushButton::init()
{
    setCheckable(true);
    m_animation =
        std::make_unique<QPropertyAnimation>(this, QByteArrayLiteral("loadingArrowAngle"));
    m_animation->setDuration(1000);
    m_animation->setLoopCount(-1);
    m_animation->setStartValue(0);
    m_animation->setEndValue(360);
    m_animation->setEasingCurve(QEasingCurve::Linear);
}

void CPushButton::setColorIndex(int index)
{
    if (assignIfChanged(m_colorIndex, index))
        update();
}

void CPushButton::setCustomDownColor(const QColor &color)
{
    if (assignIfChanged(m_customDownColor, color))
        update();
}

void CPushButton::setRoundCorners(RoundCorner corners)
{
    if (assignIfChanged(m_roundCorners, corners))
        update();
}

void CPushButton::setDrawBorders(DrawBorder borders)
{
    if (assignIfChanged(m_drawBorders, borders))
        update();
}

int CPushButton::loadingArrowDuration() const
{
    return m_animation ? m_animation->duration() : 1000;
}

int CPushButton::loadingArrowLoopCount() const
{
    return m_animation ? m_animation->loopCount() : 0;
}

void CPushButton::initStyleOption(CStyleOptionButton *option) const
{
    if (!option)
        return;
    QPushButton::initStyleOption(option);
    option->roundCorners = m_roundCorners;
    option->drawBorders = m_drawBorders;
    option->colorIndex = m_colorIndex;
    option->customDownColor = m_customDownColor;
    option->loadingArrowVisible = m_loadingArrowVisible ? 1 : 0;
    option->loadingArrowPosition = m_loadingArrowPosition;
    option->loadingArrowAngle = m_loadingArrowAngle;
    option->loadingArrowCount = m_loadingArrowCount;
    option->rotationDirection = m_rotationDirection;
}

void CPushButton::setLoadingArrowVisible(bool visible)
{
    if (!assignIfChanged(m_loadingArrowVisible, visible))
        return;
    if (visible)
        updateLoadingArrowRect();
    updateGeometry();
    update();
}

int CPushButton::loadingArrowAreaWidth() const
{
    if (!m_loadingArrowVisible)
        return 0;
    CStyleOptionButton option;
    initStyleOption(&option);
    // The label gives up the arrow rectangle (inclusive corners, so height + 1) and a margin.
    return style()->pixelMetric(QStyle::PixelMetric(CQuorvelStyle::PM_LoadingArrowWidth), &option,
                                this) +
        1 + style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
}

QSize CPushButton::sizeHint() const
{
    return CActionPushButton::sizeHint() + QSize(loadingArrowAreaWidth(), 0);
}

void CPushButton::keepTextWhole(QPushButton *button)
{
    if (!button)
        return;
    const int needed = button->sizeHint().width();
    if (button->maximumWidth() < needed)
        button->setMaximumWidth(needed);
    if (button->minimumWidth() < needed)
        button->setMinimumWidth(needed);
}

QSize CPushButton::minimumSizeHint() const
{
    return CActionPushButton::minimumSizeHint() + QSize(loadingArrowAreaWidth(), 0);
}

void CPushButton::setLoadingArrowCount(int count)
{
    if (count < 1 || count > 3 || count == m_loadingArrowCount)
        return;
    m_loadingArrowCount = count;
    repaintLoadingArrow();
}

void CPushButton::setLoadingArrowPosition(Position position)
{
    // 2 and 3 are the leading and trailing edges too; any other value is none of them.
    if (position < 0 || position > 3) {
        qWarning("Invalid Position %d in %s", int(position), "setLoadingArrowPosition");
        return;
    }
    const Position stored = (position == 0 || position == 2)
        ? CStyleOptionButton::LoadingArrowLeading
        : CStyleOptionButton::LoadingArrowTrailing;
    if (stored == m_loadingArrowPosition)
        return;
    m_loadingArrowPosition = stored;
    repaintLoadingArrow();
}

void CPushButton::setRotationDirection(RotationDirection direction)
{
    if (assignIfChanged(m_rotationDirection, direction))
        repaintLoadingArrow();
}

void CPushButton::setLoadingArrowAngle(int angle)
{
    const int before = m_loadingArrowAngle;
    if (!assignIfChanged(m_loadingArrowAngle, angle))
        return;
    if (m_loadingArrowVisible && angle / LoadingArrowStepDegrees != before / LoadingArrowStepDegrees)
        update(m_loadingArrowRect);
}

void CPushButton::setLoadingArrowDuration(int milliseconds)
{
    if (!m_animation || m_animation->duration() == milliseconds)
        return;
    m_animation->setDuration(milliseconds);
    if (m_loadingArrowVisible)
        update(m_loadingArrowRect);
}

void CPushButton::setLoadingArrowLoopCount(int count)
{
    if (m_animation)
        m_animation->setLoopCount(count);
}

// Count, position and direction move the arrows: the old and the new area are repainted.
void CPushButton::repaintLoadingArrow()
{
    if (!m_loadingArrowVisible)
        return;
    const QRect old = m_loadingArrowRect;
    updateLoadingArrowRect();
    update(old.united(m_loadingArrowRect));
}

void CPushButton::updateLoadingArrowRect()
{
    CStyleOptionButton option;
    initStyleOption(&option);
    m_loadingArrowRect =
        style()
            ->subElementRect(QStyle::SubElement(QStyle::SE_CustomBase + 1), &option, this)
            .adjusted(-1, -1, 1, 1);
}

bool CPushButton::event(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange && m_animation) {
        const bool running = m_animation->state() == QAbstractAnimation::Running;
        if (isEnabled() && !running)
            m_animation->start(QAbstractAnimation::KeepWhenStopped);
        else if (!isEnabled() && running)
            m_animation->stop();
    }
    return QPushButton::event(e);
}

void CPushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void CPushButton::changeEvent(QEvent *event)
{
    CActionPushButton::changeEvent(event);
    if (m_loadingArrowVisible &&
        (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::StyleChange))
        updateLoadingArrowRect();
}

void CPushButton::resizeEvent(QResizeEvent *event)
{
    CActionPushButton::resizeEvent(event);
    if (m_loadingArrowVisible)
        updateLoadingArrowRect();
}

} // namespace quorvel::Gui
