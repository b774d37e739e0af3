#pragma once
// The application style: night and day colour modes, indexed colours, fonts and the painting
// of every button, tab, menu, frame and control.

#include "CColorPalette.h"
#include "CFont.h"
#include "penvik_global.h"

#include <QBrush>
#include <QCommonStyle>
#include <QMap>
#include <QVector>

class QImage;
class QPixmap;

namespace quorvel::Gui {

struct CDrawButtonData;
class CStyleOptionLoadingArrow;

class PENVIK_EXPORT CQuorvelStyle : public QCommonStyle
{
    Q_OBJECT
    Q_PROPERTY(QBrush superHighlight READ superHighlight)
public:
    enum ColorMode { CM_Current = 0, CM_Night = 1, CM_Day = 2 };
    // Levels and icons are taken as any int: other values give an empty brush or no icon.
    enum ColorLevel : int { CL_Level0 = 0, CL_Level1 = 1, CL_Level2 = 2 };
    enum ButtonIcon : int { BI_Bar = 0, BI_Circle = 1, BI_Speaker = 2, BI_SpeakerMuted = 3 };

    // The style's own primitives, sub-elements and metrics.
    static constexpr PrimitiveElement PE_Chevron = PrimitiveElement(PE_CustomBase + 1);
    static constexpr PrimitiveElement PE_LoadingArrows = PrimitiveElement(PE_CustomBase + 2);
    static constexpr PrimitiveElement PE_DisabledVeil = PrimitiveElement(PE_CustomBase + 3);
    static constexpr SubElement SE_ButtonLoadingArrow = SubElement(SE_CustomBase + 1);
    static constexpr SubElement SE_ButtonText = SubElement(SE_CustomBase + 2);
    static constexpr SubElement SE_ButtonIcon = SubElement(SE_CustomBase + 3);
    static constexpr PixelMetric PM_LoadingArrowHeight = PixelMetric(PM_CustomBase + 1);
    static constexpr PixelMetric PM_LoadingArrowWidth = PixelMetric(PM_CustomBase + 2);
    static constexpr PixelMetric PM_FrameItemCaptionHeight = PixelMetric(PM_CustomBase + 4);
    static constexpr PixelMetric PM_ColumnHeaderHeight = PixelMetric(PM_CustomBase + 5);
    static constexpr PixelMetric PM_TabContentsBarHeight = PixelMetric(PM_CustomBase + 6);
    static constexpr PixelMetric PM_SelectionHandleSize = PixelMetric(PM_CustomBase + 7);
    static constexpr PixelMetric PM_ViewHeaderHeight = PixelMetric(PM_CustomBase + 8);
    static constexpr PixelMetric PM_AutoScrollMargin = PixelMetric(PM_CustomBase + 9);
    static constexpr PixelMetric PM_TableHeaderHeight = PixelMetric(PM_CustomBase + 10);
    static constexpr PixelMetric PM_TableRowHeight = PixelMetric(PM_CustomBase + 11);

    explicit CQuorvelStyle(ColorMode mode = CM_Night);
    ~CQuorvelStyle() override;

    // The mode is shared by every style object; this style's palette and fonts are reloaded.
    void setColorMode(ColorMode mode);
    static ColorMode colorMode();
    // Day inserts "_day" before the first ".png"; night keeps the path; 0 follows the mode.
    static QString resourcePath(const QString &path, ColorMode mode = CM_Current);
    // The image at a resource path for the application's screens: its "@2x" variant (device
    // pixel ratio 2) when a screen has a ratio above 1 and the variant exists, else the image.
    // Sizes for layouts are the image's size divided by its device pixel ratio.
    static QImage screenImage(const QString &path);

    // Call before the QApplication exists: high-resolution screens scale windows and pixmaps by
    // their device pixel ratio, while fonts and the toolkit's style metrics stay in logical
    // pixels like the layouts (one point is 1/96 inch whatever the screen's font resolution).
    static void prepareHighDpi();
    // Installs a new style of that mode (outline text off) as the application style and its
    // font 7 as the application font, so standard widgets measure text like the style's items.
    // The application owns the style. A later mode switch only needs QApplication::setStyle.
    static CQuorvelStyle *installApplicationStyle(ColorMode mode);

    // The style's own colours, loaded with the toolkit palette (initPalette).
    enum OwnColor {
        OC_Attention0,
        OC_Attention1,
        OC_Attention2,
        OC_ButtonOn,
        OC_ErrorText,
        OC_Outline,
        OC_ProgressChunk,
        OC_SystemCheckMinMax,
        OC_SystemCheckTolerance,
        OC_SuperHighlight,
        OC_Count
    };

    // Levels 0 to 2; any other level gives an empty brush and the warning
    // "Invalid ColorLevel <level> in attentionBrush".
    QBrush attentionBrush(ColorLevel level) const;
    QBrush superHighlight() const { return ownBrush(OC_SuperHighlight); }
    QBrush progressChunkBrush() const { return QBrush(m_ownColors[OC_ProgressChunk]); }
    QColor buttonOnColor() const { return m_ownColors[OC_ButtonOn]; }
    QColor colorErrorText() const { return m_ownColors[OC_ErrorText]; }
    QColor colorOutline() const { return m_ownColors[OC_Outline]; }
    QColor colorSystemCheckMinMax() const { return m_ownColors[OC_SystemCheckMinMax]; }
    QColor colorSystemCheckTolerance() const { return m_ownColors[OC_SystemCheckTolerance]; }
    QColor textOutlineColor() const { return m_textOutlineColor; }
    int disabledVeilAlpha() const { return m_disabledVeilAlpha; }

    const CColorPalette *colorPalette() const { return &m_colorPalette; }
    CColorPalette *colorPalette() { return &m_colorPalette; }
    void setColorPalette(const CColorPalette &palette) { m_colorPalette = palette; }
    void initColorPalette();
    // The registered type of CGetColorPaletteEvent; 0 until a style is constructed.
    static int colorPaletteEvent() { return m_colorPaletteEvent; }

    // Fonts 0 to 15; other indices give a default font with an invalid colour.
    CFont font(int index) const;
    int fontCount() const { return m_fonts.size(); }
    void initFontPalette();

    void setUseOutline(bool on) { m_useOutline = on; }
    bool useOutline() const { return m_useOutline; }

    // Kept for the interface; no behaviour is fixed for them.
    QColor textColor() const { return QColor(); }
    void setTextColor(const QColor &) { }

    static void InitQPalette(QPalette &palette, bool dark);
    void initPalette(QPalette &palette, bool dark);

    // Arc length of a loading arrow: 250 for one arrow, 140 for two, 0 otherwise.
    static int loadingArrowAngleSize(int count);
    // Paints an icon into a new pixmap assigned to pixmap, at the application's device pixel
    // ratio (its size in layout pixels is the same at every ratio); false for an unknown icon.
    static bool drawButtonIcon(QPixmap &pixmap, ButtonIcon icon, const QBrush &brush);

    // Version 1.0.0: most significant byte 1.
    static quint32 GetVersion();
    static void GetVersion2(int &major, int &minor, int &build);

    bool event(QEvent *e) override;
    using QCommonStyle::polish;
    using QCommonStyle::unpolish;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void polish(QPalette &palette) override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption *opt,
                         const QWidget *w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric m, const QStyleOption *opt = nullptr,
                    const QWidget *w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &size,
                           const QWidget *w = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *ret = nullptr) const override;

    // Paints a button surface: the painter of every button-like element.
    virtual void drawButton(const CDrawButtonData &data) const;
    // Draws one loading arrow around the painter origin.
    virtual void drawLoadingArrow(QPainter *painter, const CStyleOptionLoadingArrow *option) const;

    static const QSize m_minSizePushButton;
    static const QSize m_minSizeComboBox;
    static const QSize m_minSizeSpinBox;

private:
    QBrush ownBrush(OwnColor color) const;

    bool m_useOutline = false;
    // Hover attribute of each polished button, combo box and spin box before polish.
    QMap<const QWidget *, bool> m_hoverMap;
    QColor m_ownColors[OC_Count];
    QColor m_textOutlineColor;
    int m_disabledVeilAlpha = 70;
    CColorPalette m_colorPalette;
    QVector<CFont> m_fonts;

    static ColorMode m_colorMode;
    static int m_colorPaletteEvent;
    static bool colorPaletteEventRegistered;
    static const int m_loadingArrowAngleSizes[2];
    static const quint8 m_version[4];
};

} // namespace quorvel::Gui
