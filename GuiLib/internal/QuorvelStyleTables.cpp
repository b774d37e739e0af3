#include "QuorvelStyleTables.h"

#include <iterator>

namespace quorvel::Gui::StyleTables {

namespace {

template<typename T, int N> Table<T> table(const T (&rows)[N])
{
    return { rows, N };
}

constexpr QRgb black = 0xff000000;
constexpr QRgb white = 0xffffffff;
constexpr QRgb rgb(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

const IndexColorRow nightColors[] = {
    { rgb(250, 160, 0), black, white },   { rgb(255, 200, 0), black, white },
    { rgb(200, 190, 50), black, white },  { rgb(150, 155, 0), black, white },
    { rgb(115, 150, 70), white, white },  { rgb(140, 180, 90), black, white },
    { rgb(205, 205, 150), black, white }, { rgb(155, 205, 205), black, white },
    { rgb(80, 170, 170), white, white },  { rgb(50, 155, 205), white, white },
    { rgb(0, 105, 155), white, white },   { rgb(125, 125, 240), white, white },
    { rgb(180, 10, 40), white, white },   { rgb(220, 40, 40), white, white },
    { rgb(210, 110, 110), white, white }, { rgb(165, 135, 165), black, white },
    { rgb(0, 0, 0), white, white },       { rgb(125, 125, 125), white, white },
    { rgb(191, 191, 191), black, white }, { rgb(255, 255, 255), black, white },
    { rgb(255, 0, 0), white, white },     { rgb(0, 255, 0), black, white },
    { rgb(255, 255, 0), black, white },
};

const IndexColorRow dayColors[] = {
    { rgb(255, 140, 0), black, black },   { rgb(255, 200, 0), black, black },
    { rgb(200, 190, 50), black, black },  { rgb(150, 155, 0), black, black },
    { rgb(0, 160, 0), white, black },     { rgb(140, 180, 90), black, black },
    { rgb(195, 195, 145), black, black }, { rgb(140, 185, 185), black, black },
    { rgb(0, 185, 200), white, black },   { rgb(50, 155, 205), white, black },
    { rgb(0, 105, 155), white, black },   { rgb(125, 125, 240), white, black },
    { rgb(180, 10, 40), white, black },   { rgb(220, 40, 40), white, black },
    { rgb(215, 135, 135), white, black }, { rgb(170, 130, 170), black, black },
    { rgb(255, 255, 255), black, black }, { rgb(204, 204, 240), black, black },
    { rgb(102, 102, 102), white, black }, { rgb(0, 0, 0), white, black },
    { rgb(255, 0, 0), white, black },     { rgb(0, 220, 0), black, black },
    { rgb(255, 220, 0), black, black },
};

const QRgb nightFontColors[] = { white, black, rgb(160, 160, 164), white, white };
const QRgb dayFontColors[] = { black, rgb(217, 217, 217), rgb(127, 127, 127), rgb(204, 204, 204),
                               white };

// Sizes in logical pixels: layouts are drawn in pixels, so text measures the same at any font
// resolution; high-resolution screens scale whole windows by the device pixel ratio instead.
const FontRow fonts[] = {
    { 12, -1, FC_Light }, { 12, -1, FC_Main }, { 18, -1, FC_Main },
    { 14, -1, FC_Main },  { 13, -1, FC_Main }, { 12, 50, FC_Light },
    { 13, 50, FC_Light }, { 12, 50, FC_Main }, { 14, 50, FC_Main },
    { 14, 50, FC_Dim },   { 12, 50, FC_Dim },  { 11, 50, FC_Main },
    { 11, 75, FC_Main },  { 14, 50, FC_Main }, { 10, -1, FC_Main },
    { 10, -1, FC_Dim },
};

constexpr QPalette::ColorGroup All = QPalette::All;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;

const PaletteRow palette[] = {
    { All, QPalette::Window, rgb(27, 27, 27), rgb(250, 250, 250) },
    { All, QPalette::WindowText, rgb(238, 238, 238), rgb(0, 0, 0) },
    { All, QPalette::AlternateBase, rgb(27, 27, 27), rgb(102, 102, 102) },
    { All, QPalette::Base, rgb(27, 27, 27), rgb(250, 250, 250) },
    { All, QPalette::Shadow, rgb(49, 49, 49), rgb(102, 102, 102) },
    { All, QPalette::ButtonText, rgb(255, 255, 255), rgb(0, 0, 0) },
    { All, QPalette::HighlightedText, rgb(255, 255, 255), rgb(0, 0, 0) },
    { All, QPalette::Dark, rgb(67, 67, 67), rgb(255, 255, 255) },
    { All, QPalette::Mid, rgb(83, 83, 83), rgb(230, 230, 230) },
    { All, QPalette::Button, rgb(125, 125, 125), rgb(213, 213, 213) },
    { All, QPalette::Midlight, rgb(170, 170, 170), rgb(166, 166, 166) },
    { All, QPalette::Light, rgb(201, 201, 201), rgb(0, 0, 0) },
    { All, QPalette::Text, rgb(238, 238, 238), rgb(0, 0, 0) },
    { All, QPalette::Highlight, rgb(115, 140, 155), rgb(255, 217, 115) },
    { Disabled, QPalette::ButtonText, rgb(125, 125, 125), rgb(205, 205, 205) },
    { Disabled, QPalette::Text, rgb(125, 125, 125), rgb(205, 205, 205) },
    { Disabled, QPalette::WindowText, rgb(125, 125, 125), rgb(205, 205, 205) },
    { Disabled, QPalette::Button, rgb(67, 67, 67), rgb(167, 167, 167) },
    { Disabled, QPalette::Base, rgb(67, 67, 67), rgb(167, 167, 167) },
    { Disabled, QPalette::Highlight, rgb(67, 67, 67), rgb(167, 167, 167) },
    { All, QPalette::Link, rgb(238, 238, 238), rgb(0, 0, 0) },
    { All, QPalette::LinkVisited, rgb(238, 238, 238), rgb(0, 0, 0) },
};

const OwnColorRow own[] = {
    { CQuorvelStyle::OC_Attention0, rgb(219, 123, 124), rgb(249, 181, 37) },
    { CQuorvelStyle::OC_Attention1, rgb(210, 90, 91), rgb(210, 90, 91) },
    { CQuorvelStyle::OC_Attention2, rgb(132, 36, 36), rgb(132, 36, 36) },
    { CQuorvelStyle::OC_ButtonOn, rgb(28, 122, 166), rgb(249, 181, 37) },
    { CQuorvelStyle::OC_ErrorText, rgb(219, 123, 124), rgb(219, 123, 124) },
    { CQuorvelStyle::OC_Outline, rgb(125, 125, 125), rgb(102, 102, 102) },
    { CQuorvelStyle::OC_ProgressChunk, rgb(102, 141, 5), rgb(255, 217, 115) },
    { CQuorvelStyle::OC_SystemCheckMinMax, rgb(170, 135, 222), rgb(170, 135, 222) },
    { CQuorvelStyle::OC_SystemCheckTolerance, rgb(55, 200, 55), rgb(55, 200, 55) },
    { CQuorvelStyle::OC_SuperHighlight, rgb(90, 145, 175), rgb(90, 145, 175) },
};

const MetricRow metrics[] = {
    { QStyle::PM_ButtonShiftHorizontal, 1 },
    { QStyle::PM_ButtonShiftVertical, 1 },
    { QStyle::PM_DefaultFrameWidth, 1 },
    { QStyle::PM_MenuPanelWidth, 1 },
    { QStyle::PM_DockWidgetSeparatorExtent, 3 },
    { QStyle::PM_ProgressBarChunkWidth, 3 },
    { QStyle::PM_DockWidgetHandleExtent, 4 },
    { QStyle::PM_DockWidgetFrameWidth, 2 },
    { QStyle::PM_TabBarTabOverlap, 0 },
    { QStyle::PM_TabBarBaseOverlap, 0 },
    { QStyle::PM_TabBarTabShiftHorizontal, 0 },
    { QStyle::PM_TabBarTabShiftVertical, 0 },
    { QStyle::PM_TabBarTabHSpace, 22 },
    { QStyle::PM_TabBarTabVSpace, 13 },
    { QStyle::PM_MenuHMargin, 16 },
    { QStyle::PM_ToolBarIconSize, 16 },
    { QStyle::PM_MenuVMargin, 20 },
    { QStyle::PM_SmallIconSize, 20 },
    { QStyle::PM_HeaderMarkSize, 7 },
    { QStyle::PM_TabBarScrollButtonWidth, 30 },
    { QStyle::PM_ToolBarItemMargin, 5 },
    { QStyle::PM_DockWidgetTitleMargin, 6 },
    { QStyle::PM_ButtonIconSize, 19 },
};

const MetricRow custom[] = {
    { 1, FontHeight }, { 2, FontHeight }, { 3, 24 }, { 4, 24 },  { 5, 36 },  { 6, 32 },
    { 7, 8 },          { 8, 28 },         { 9, 20 }, { 10, 32 }, { 11, 29 },
};

const MetricRow hints[] = {
    { QStyle::SH_Menu_AllowActiveAndDisabled, 0 },
    { QStyle::SH_UnderlineShortcut, 0 },
    { QStyle::SH_MenuBar_AltKeyNavigation, 1 },
    { QStyle::SH_Menu_MouseTracking, 1 },
    { QStyle::SH_MenuBar_MouseTracking, 1 },
    { QStyle::SH_ItemView_ShowDecorationSelected, 1 },
    { QStyle::SH_Menu_SupportsSections, 1 },
    { QStyle::SH_TabBar_ElideMode, Qt::ElideNone },
};

using P = QStyleOptionTab::TabPosition;
constexpr DrawBorder L = DB_Left, R = DB_Right, T = DB_Top, B = DB_Bottom;
constexpr RoundCorner TL = RC_TopLeft, TR = RC_TopRight, BL = RC_BottomLeft, BR = RC_BottomRight;
constexpr RoundCorner none = RC_None;

const TabShapeRow tabs[] = {
    { TabShapeKind::North, P::Beginning, L | T, R | T, TL, TR, 1, 1, 0, 0 },
    { TabShapeKind::North, P::Middle, L | T, R | T, none, none, 1, 1, 0, 0 },
    { TabShapeKind::North, P::End, L | R | T, L | R | T, TR, TL, 1, 1, 0, 0 },
    { TabShapeKind::North, P::OnlyOneTab, L | R | T, L | R | T, TL | TR, TL | TR, 1, 1, 0, 0 },
    { TabShapeKind::South, P::Beginning, L | B, R | B, BL, BR, 1, 0, 0, 1 },
    { TabShapeKind::South, P::Middle, L | B, R | B, none, none, 1, 0, 0, 1 },
    { TabShapeKind::South, P::End, L | R | B, L | R | B, BR, BL, 1, 0, 0, 1 },
    { TabShapeKind::South, P::OnlyOneTab, L | R | B, L | R | B, BL | BR, BL | BR, 1, 0, 0, 1 },
    { TabShapeKind::West, P::Beginning, L | T, L | T, TL, TL, 0, 1, 1, 0 },
    { TabShapeKind::West, P::Middle, L | T, L | T, none, none, 0, 1, 1, 0 },
    { TabShapeKind::West, P::End, L | T | B, L | T | B, BL, BL, 0, 1, 1, 0 },
    { TabShapeKind::West, P::OnlyOneTab, L | T | B, L | T | B, TL | BL, TL | BL, 0, 1, 1, 0 },
    { TabShapeKind::East, P::Beginning, R | T, R | T, TR, TR, 0, 1, 0, 0 },
    { TabShapeKind::East, P::Middle, R | T, R | T, none, none, 0, 1, 0, 0 },
    { TabShapeKind::East, P::End, R | T | B, R | T | B, BR, BR, 0, 1, 0, 0 },
    { TabShapeKind::East, P::OnlyOneTab, R | T | B, R | T | B, TR | BR, TR | BR, 0, 1, 0, 0 },
};

const SegmentRow segments[] = {
    { SegmentPlace::First, true, DB_All, DB_All, TL | TR, TL | TR },
    { SegmentPlace::First, false, DB_All, DB_All, BL | TL, TR | BR },
    { SegmentPlace::Middle, true, L | R | B, L | R | B, none, none },
    { SegmentPlace::Middle, false, R | T | B, L | T | B, none, none },
    { SegmentPlace::Last, true, L | R | B, L | R | B, BL | BR, BL | BR },
    { SegmentPlace::Last, false, R | T | B, L | T | B, TR | BR, TL | BL },
};

} // namespace

Table<IndexColorRow> indexColors(bool day)
{
    return day ? table(dayColors) : table(nightColors);
}
Table<QRgb> fontColors(bool day)
{
    return day ? table(dayFontColors) : table(nightFontColors);
}
Table<FontRow> fontRows()
{
    return table(fonts);
}

QRgb fontTextColor(FontColorKind kind, bool day)
{
    static const QRgb colors[3][2] = { { rgb(210, 210, 210), rgb(25, 25, 25) },
                                       { rgb(255, 255, 255), rgb(0, 0, 0) },
                                       { rgb(180, 180, 180), rgb(75, 75, 75) } };
    return colors[kind][day ? 1 : 0];
}

Table<PaletteRow> paletteRoles()
{
    return table(palette);
}
Table<OwnColorRow> ownColors()
{
    return table(own);
}
Table<MetricRow> pixelMetrics()
{
    return table(metrics);
}
Table<MetricRow> customMetrics()
{
    return table(custom);
}
Table<MetricRow> styleHints()
{
    return table(hints);
}

TabShapeKind tabShapeKind(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return TabShapeKind::North;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return TabShapeKind::South;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return TabShapeKind::West;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return TabShapeKind::East;
    }
    return TabShapeKind::Other;
}

const TabShapeRow *tabShapeRow(TabShapeKind shape, QStyleOptionTab::TabPosition position)
{
    for (const TabShapeRow &row : tabs)
        if (row.shape == shape && row.position == position)
            return &row;
    return nullptr;
}

const SegmentRow &segmentRow(SegmentPlace place, bool vertical)
{
    for (const SegmentRow &row : segments)
        if (row.place == place && row.vertical == vertical)
            return row;
    return segments[0];
}

} // namespace quorvel::Gui::StyleTables
