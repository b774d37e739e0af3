// Construction, colour mode, palettes, fonts and polishing of the application style.
#include "CQuorvelStyle.h"

#include "CGetColorPaletteEvent.h"
#include "DrawHelpers.h"
#include "QuorvelStyleTables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace quorvel::Gui {

CQuorvelStyle::ColorMode CQuorvelStyle::m_colorMode = CQuorvelStyle::CM_Night;
int CQuorvelStyle::m_colorPaletteEvent = 0;
bool CQuorvelStyle::colorPaletteEventRegistered = false;
const QSize CQuorvelStyle::m_minSizePushButton(24, 24);
const QSize CQuorvelStyle::m_minSizeComboBox(24, 24);
const QSize CQuorvelStyle::m_minSizeSpinBox(50, 24);
const int CQuorvelStyle::m_loadingArrowAngleSizes[2] = { 250, 140 };
const quint8 CQuorvelStyle::m_version[4] = { 0, 0, 0, 1 };

CQuorvelStyle::CQuorvelStyle(ColorMode mode)
    : m_textOutlineColor(0, 0, 0, 25)
{
    m_colorMode = mode;
    initColorPalette();
    initFontPalette();
    m_useOutline = false;
    if (!colorPaletteEventRegistered) {
        m_colorPaletteEvent = QEvent::registerEventType(1001);
        colorPaletteEventRegistered = true;
    }
}

CQuorvelStyle::~CQuorvelStyle() = default;

void CQuorvelStyle::setColorMode(ColorMode mode)
{
    m_colorMode = mode;
    initColorPalette();
    initFontPalette();
}

CQuorvelStyle::ColorMode CQuorvelStyle::colorMode()
{
    return m_colorMode;
}

QString CQuorvelStyle::resourcePath(const QString &path, ColorMode mode)
{
    if (mode == CM_Current)
        mode = m_colorMode;
    if (mode != CM_Day)
        return path;
    const int at = path.indexOf(QLatin1String(".png"));
    if (at < 0)
        return path;
    QString result = path;
    result.insert(at, QLatin1String("_day"));
    return result;
}

QImage CQuorvelStyle::screenImage(const QString &path)
{
    const int at = path.lastIndexOf(QLatin1String(".png"));
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && at >= 0) {
        QString doubled = path;
        doubled.insert(at, QLatin1String("@2x"));
        QImage image(doubled);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return QImage(path);
}

void CQuorvelStyle::prepareHighDpi()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // The screen's own factor, not the nearest whole one: a 144 dpi screen scales by 1.5.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The common style scales margins and indicators with the font resolution; the layouts
    // are drawn for 96 dpi.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
}

CQuorvelStyle *CQuorvelStyle::installApplicationStyle(ColorMode mode)
{
    auto *style = new CQuorvelStyle(mode);
    style->setUseOutline(false);
    QApplication::setStyle(style);
    QApplication::setFont(style->font(7));
    return style;
}

QBrush CQuorvelStyle::ownBrush(OwnColor color) const
{
    return m_ownColors[color].isValid() ? QBrush(m_ownColors[color]) : QBrush();
}

QBrush CQuorvelStyle::attentionBrush(ColorLevel level) const
{
    if (level < CL_Level0 || level > CL_Level2) {
        qWarning("Invalid ColorLevel %d in %s", int(level), "attentionBrush");
        return QBrush();
    }
    return ownBrush(static_cast<OwnColor>(OC_Attention0 + level));
}

void CQuorvelStyle::initColorPalette()
{
    const bool day = m_colorMode == CM_Day;
    int index = 0;
    for (const auto &row : StyleTables::indexColors(day))
        m_colorPalette.setColorPair(
            CIndexColor(QColor(row.fill), QColor(row.textOnFill), QColor(row.textOffFill)),
            index++);
    index = 0;
    for (QRgb color : StyleTables::fontColors(day))
        m_colorPalette.setFontColor(index++, QColor(color));
}

void CQuorvelStyle::initFontPalette()
{
    m_fonts.clear();
    const bool day = m_colorMode == CM_Day;
    QFont base(QStringLiteral("Arial"), 12, 50, false);
    for (const auto &row : StyleTables::fontRows()) {
        base.setPixelSize(row.size);
        if (row.weight >= 0)
            base.setWeight(row.weight);
        m_fonts.append(CFont(base, QColor(StyleTables::fontTextColor(row.color, day))));
    }
}

CFont CQuorvelStyle::font(int index) const
{
    return index >= 0 && index < m_fonts.size() ? m_fonts.at(index) : CFont();
}

void CQuorvelStyle::InitQPalette(QPalette &palette, bool dark)
{
    palette = QPalette(QColor(125, 125, 125));
    for (const auto &row : StyleTables::paletteRoles())
        palette.setBrush(row.group, row.role, QBrush(QColor(dark ? row.night : row.day)));
}

void CQuorvelStyle::initPalette(QPalette &palette, bool dark)
{
    InitQPalette(palette, dark);
    for (const auto &row : StyleTables::ownColors())
        m_ownColors[row.color] = QColor(dark ? row.night : row.day);
}

void CQuorvelStyle::polish(QPalette &palette)
{
    if (m_colorMode == CM_Night)
        initPalette(palette, true);
    else if (m_colorMode == CM_Day)
        initPalette(palette, false);
}

bool CQuorvelStyle::event(QEvent *e)
{
    if (m_colorPaletteEvent != 0 && e && e->type() == m_colorPaletteEvent) {
        // Any sender can post an event of this type: only the palette event gets an answer.
        if (auto *request = dynamic_cast<CGetColorPaletteEvent *>(e)) {
            request->setPalette(&m_colorPalette);
            return true;
        }
    }
    return QCommonStyle::event(e);
}

namespace {

void raiseMinimumSize(QWidget *widget, const QSize &size)
{
    widget->setMinimumSize(widget->minimumSize().expandedTo(size));
}

} // namespace

void CQuorvelStyle::polish(QWidget *widget)
{
    QCommonStyle::polish(widget);
    if (!widget)
        return;
    const bool hoverable = qobject_cast<QAbstractButton *>(widget) ||
        qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget);
    if (!hoverable) {
        if (qobject_cast<QToolBar *>(widget)) {
            widget->setBackgroundRole(QPalette::Mid);
        } else if (qobject_cast<QAbstractItemView *>(widget)) {
            QPalette pal = QApplication::palette();
            pal.setBrush(QPalette::Window, pal.brush(QPalette::Mid));
            pal.setBrush(QPalette::Base, pal.brush(QPalette::Mid));
            widget->setPalette(pal);
            widget->setBackgroundRole(QPalette::Mid);
        } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
            QPalette pal = QApplication::palette();
            pal.setBrush(QPalette::Window, pal.brush(QPalette::Mid));
            menu->setPalette(pal);
            menu->setBackgroundRole(QPalette::Mid);
            menu->setFont(font(1));
            menu->setSeparatorsCollapsible(false);
        }
        return;
    }

    m_hoverMap.insert(widget, widget->testAttribute(Qt::WA_Hover));
    widget->setAttribute(Qt::WA_Hover, true);
    if (qobject_cast<QPushButton *>(widget)) {
        raiseMinimumSize(widget, m_minSizePushButton);
        widget->setFocusPolicy(
            static_cast<Qt::FocusPolicy>(styleHint(SH_Button_FocusPolicy, nullptr, widget)));
        widget->setFont(font(1));
        QPalette pal;
        initPalette(pal, m_colorMode == CM_Night);
        widget->setPalette(pal);
    }
    if (qobject_cast<QComboBox *>(widget))
        raiseMinimumSize(widget, m_minSizeComboBox);
    if (qobject_cast<QAbstractSpinBox *>(widget))
        raiseMinimumSize(widget, m_minSizeSpinBox);
    if (qobject_cast<QRadioButton *>(widget)) {
        raiseMinimumSize(widget, m_minSizePushButton);
        if (widget->parentWidget() && widget->parentWidget()->layout()) {
            if (QLayout *owner = findOwnerLayout(widget))
                owner->setSpacing(0);
        }
        widget->setFocusPolicy(
            static_cast<Qt::FocusPolicy>(styleHint(SH_Button_FocusPolicy, nullptr, widget)));
        widget->setFont(font(1));
    }
}

void CQuorvelStyle::unpolish(QWidget *widget)
{
    QCommonStyle::unpolish(widget);
    const auto it = m_hoverMap.constFind(widget);
    if (widget && it != m_hoverMap.constEnd())
        widget->setAttribute(Qt::WA_Hover, it.value());
}

int CQuorvelStyle::pixelMetric(PixelMetric m, const QStyleOption *opt, const QWidget *w) const
{
    if (m == PM_ToolBarItemMargin && w && w->property("ToolBVer").toInt() != 0)
        return 0;
    // The view bar's tabs share the tool bar with the rest of the main window's controls: they
    // keep a narrower margin beside their texts (expanding, they take any width left over).
    if (m == PM_TabBarTabHSpace && w && w->property("TBVer").toInt() == 1)
        return 10;
    if (m > PM_CustomBase) {
        for (const auto &row : StyleTables::customMetrics()) {
            if (PM_CustomBase + row.metric != m)
                continue;
            if (row.value != StyleTables::FontHeight)
                return row.value;
            return opt ? opt->fontMetrics.height() : 0;
        }
    }
    for (const auto &row : StyleTables::pixelMetrics())
        if (row.metric == int(m))
            return row.value;
    return QCommonStyle::pixelMetric(m, opt, w);
}

int CQuorvelStyle::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *w,
                             QStyleHintReturn *ret) const
{
    if (hint == SH_Table_GridLineColor)
        return opt ? static_cast<int>(opt->palette.color(QPalette::Shadow).rgb()) : -1;
    for (const auto &row : StyleTables::styleHints())
        if (row.metric == int(hint))
            return row.value;
    return QCommonStyle::styleHint(hint, opt, w, ret);
}

int CQuorvelStyle::loadingArrowAngleSize(int count)
{
    return count == 1 || count == 2 ? m_loadingArrowAngleSizes[count - 1] : 0;
}

quint32 CQuorvelStyle::GetVersion()
{
    return quint32(m_version[3]) << 24 | quint32(m_version[2]) << 16 | quint32(m_version[1]) << 8 |
        m_version[0];
}

void CQuorvelStyle::GetVersion2(int &major, int &minor, int &build)
{
    major = m_version[3];
    minor = m_version[2];
    build = m_version[1];
}

} // namespace quorvel::Gui
