#pragma once
// The style's data tables: colours, fonts, toolkit palette roles, metrics, hints and shapes.

#include "CQuorvelStyle.h"
#include "DrawHelpers.h"

#include <QPalette>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace quorvel::Gui::StyleTables {

template<typename T> struct Table
{
    const T *rows;
    int count;
    const T *begin() const { return rows; }
    const T *end() const { return rows + count; }
};

struct IndexColorRow
{
    QRgb fill;
    QRgb textOnFill;
    QRgb textOffFill;
};
Table<IndexColorRow> indexColors(bool day);
Table<QRgb> fontColors(bool day);

enum FontColorKind { FC_Light, FC_Main, FC_Dim };
struct FontRow
{
    int size; // logical pixels
    int weight; // -1: keep the base font's weight
    FontColorKind color;
};
Table<FontRow> fontRows();
QRgb fontTextColor(FontColorKind kind, bool day);

struct PaletteRow
{
    QPalette::ColorGroup group; // All, or the one group named
    QPalette::ColorRole role;
    QRgb night;
    QRgb day;
};
Table<PaletteRow> paletteRoles();

struct OwnColorRow
{
    CQuorvelStyle::OwnColor color;
    QRgb night;
    QRgb day;
};
Table<OwnColorRow> ownColors();

struct MetricRow
{
    int metric;
    int value;
};
Table<MetricRow> pixelMetrics();
// Metrics from PM_CustomBase + 1; FontHeight marks the option's font height.
constexpr int FontHeight = -1;
Table<MetricRow> customMetrics();
Table<MetricRow> styleHints();

enum class TabShapeKind { North, South, West, East, Other };
TabShapeKind tabShapeKind(QTabBar::Shape shape);

struct TabShapeRow
{
    TabShapeKind shape;
    QStyleOptionTab::TabPosition position;
    DrawBorder bordersLtr;
    DrawBorder bordersRtl;
    RoundCorner cornersLtr;
    RoundCorner cornersRtl;
    // Pixels given up by the fill rect: left, top, right, bottom; North and South mirror
    // them in right-to-left layouts.
    int fillLeft, fillTop, fillRight, fillBottom;
};
// The row for shape and position, or null (then West/East and others have fall-backs).
const TabShapeRow *tabShapeRow(TabShapeKind shape, QStyleOptionTab::TabPosition position);

enum class SegmentPlace { First, Middle, Last };
struct SegmentRow
{
    SegmentPlace place;
    bool vertical;
    DrawBorder bordersLtr;
    DrawBorder bordersRtl;
    RoundCorner cornersLtr;
    RoundCorner cornersRtl;
};
const SegmentRow &segmentRow(SegmentPlace place, bool vertical);

} // namespace quorvel::Gui::StyleTables
