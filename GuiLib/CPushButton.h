#pragma once
// A push button in palette colours with selectable borders and corners and turning loading
// arrows that show a running device operation.

#include "CActionPushButton.h"
#include "CStyleOptionButton.h"

#include <QColor>
#include <QRect>

#include <memory>

class QPropertyAnimation;

namespace quorvel::Gui {

class PENVIK_EXPORT CPushButton : public CActionPushButton
{
    Q_OBJECT
    Q_PROPERTY(int colorIndex READ colorIndex WRITE setColorIndex RESET resetColorIndex)
    Q_PROPERTY(QColor customDownColor READ customDownColor WRITE setCustomDownColor RESET
                   resetCustomDownColor)
    Q_PROPERTY(bool loadingArrowVisible READ loadingArrowVisible WRITE setLoadingArrowVisible)
    Q_PROPERTY(int loadingArrowCount READ loadingArrowCount WRITE setLoadingArrowCount)
    Q_PROPERTY(int loadingArrowAngle READ loadingArrowAngle WRITE setLoadingArrowAngle)
    Q_PROPERTY(int rotationDirection READ rotationDirectionValue WRITE setRotationDirectionValue)
    Q_PROPERTY(
        int loadingArrowPosition READ loadingArrowPositionValue WRITE setLoadingArrowPositionValue)
    Q_PROPERTY(int loadingArrowDuration READ loadingArrowDuration WRITE setLoadingArrowDuration)
    Q_PROPERTY(int loadingArrowLoopCount READ loadingArrowLoopCount WRITE setLoadingArrowLoopCount)
    Q_PROPERTY(int roundCorners READ roundCornersValue WRITE setRoundCornersValue)
    Q_PROPERTY(int drawBorders READ drawBordersValue WRITE setDrawBordersValue)
public:
    using Position = CStyleOptionButton::Position;
    // The visible arrows are drawn again each time their angle passes a step: 24 frames a
    // second at 1000 ms a turn, where a repaint for every change of the angle would repaint
    // the button, and what it lies on, at every tick of the animation timer.
    static constexpr int LoadingArrowStepDegrees = 15;
    using RotationDirection = CStyleOptionButton::RotationDirection;

    explicit CPushButton(QWidget *parent = nullptr);
    explicit CPushButton(int colorIndex, QWidget *parent = nullptr);
    CPushButton(const QString &text, int colorIndex, QWidget *parent = nullptr);
    CPushButton(const QIcon &icon, const QString &text, int colorIndex, QWidget *parent = nullptr);
    ~CPushButton() override;

    int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index);
    void resetColorIndex() { setColorIndex(-1); }
    QColor customDownColor() const { return m_customDownColor; }
    void setCustomDownColor(const QColor &color);
    void resetCustomDownColor() { setCustomDownColor(QColor()); }
    RoundCorner roundCorners() const { return m_roundCorners; }
    void setRoundCorners(RoundCorner corners);
    DrawBorder drawBorders() const { return m_drawBorders; }
    void setDrawBorders(DrawBorder borders);

    bool loadingArrowVisible() const { return m_loadingArrowVisible; }
    int loadingArrowCount() const { return m_loadingArrowCount; }
    int loadingArrowAngle() const { return m_loadingArrowAngle; }
    RotationDirection rotationDirection() const { return m_rotationDirection; }
    Position loadingArrowPosition() const { return m_loadingArrowPosition; }
    // 1000 and 0 when there is no animation.
    int loadingArrowDuration() const;
    int loadingArrowLoopCount() const;
    // The endless turn of the arrows; the application may start it directly.
    QPropertyAnimation *loadingArrowAnimation() const { return m_animation.get(); }
    // The area repainted when the arrows turn: the style's arrow rectangle grown by one pixel.
    QRect loadingArrowRect() const { return m_loadingArrowRect; }

    void initStyleOption(CStyleOptionButton *option) const;

    // The toolkit's hint, widened by the loading arrows' area while they are shown, so the
    // text is not elided at the hint.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Widens the button's minimum and maximum width, where they are narrower, to its hint at
    // the current text and font, so that no layout cuts its text short. For buttons whose
    // widths a bar fixes; call after the text is set.
    static void keepTextWhole(QPushButton *button);

public Q_SLOTS:
    void setLoadingArrowVisible(bool visible = true);
    // Counts outside 1 to 3 are ignored.
    void setLoadingArrowCount(int count);
    // 0 and 2 store the leading edge, 1 and 3 the trailing edge; any other value is refused
    // with the warning "Invalid Position <value> in setLoadingArrowPosition".
    void setLoadingArrowPosition(Position position);
    void setRotationDirection(RotationDirection direction);
    void setLoadingArrowDuration(int milliseconds);
    void setLoadingArrowLoopCount(int count);

protected Q_SLOTS:
    void setLoadingArrowAngle(int angle);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void init();
    int loadingArrowAreaWidth() const;
    void updateLoadingArrowRect();
    void repaintLoadingArrow();

    int rotationDirectionValue() const { return m_rotationDirection; }
    void setRotationDirectionValue(int v) { setRotationDirection(RotationDirection(v)); }
    int loadingArrowPositionValue() const { return m_loadingArrowPosition; }
    void setLoadingArrowPositionValue(int v) { setLoadingArrowPosition(Position(v)); }
    int roundCornersValue() const { return int(m_roundCorners); }
    void setRoundCornersValue(int v) { setRoundCorners(RoundCorner(v)); }
    int drawBordersValue() const { return int(m_drawBorders); }
    void setDrawBordersValue(int v) { setDrawBorders(DrawBorder(v)); }

    int m_colorIndex = -1;
    QColor m_customDownColor;
    bool m_loadingArrowVisible = false;
    int m_loadingArrowCount = 2;
    int m_loadingArrowAngle = 0;
    RotationDirection m_rotationDirection = CStyleOptionButton::Clockwise;
    Position m_loadingArrowPosition = CStyleOptionButton::LoadingArrowTrailing;
    std::unique_ptr<QPropertyAnimation> m_animation;
    QRect m_loadingArrowRect;
    RoundCorner m_roundCorners = RC_All;
    DrawBorder m_drawBorders = DB_All;
};

} // namespace quorvel::Gui
