// Every view as the main window shows it, at the narrowest window the application supports and
// a wide one, each tab of its tab areas in turn: no text elided, cut or drawn over another, and
// every shown child widget inside its parent. The suite runs again at the font resolutions
// 72, 96 and 144 dpi and at the pixel ratios 1 and 2 (the layout matrix). It leaves a picture of
// each failing case in the test output folder, and of every case with PENVIK_SAVE_RENDERS=1
// (encoding them takes most of the suite's time, 60 pictures of up to 3840 pixels a run).
// The whole main window (tool bar, view bar, docks) over a populated project is checked the
// same way at 1280x800 and 1920x1080 on screens of 96 to 192 dpi, each scaled by the factor
// its own resolution gives, in every mode and on every view and tab the view bar offers; on
// the 1280x800 screen also as large as a first start opens it and at its minimum size, and on
// 1024-unit screens (1024x768, and 1280x800 and 1366x768 pixels at 125 %), where the tool bar
// keeps every item whole and folds view tabs into its menu instead. Edit amps' overlay (its
// painted mode buttons) and Service > Properties are checked in windows of 1024 and 1280 units.
#include "GuiTestSupport.h"
#include "TeskGuiTest.h"

#include "DeviceFleet.h"
#include "DeviceRig.h"
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "SettingsSandbox.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CCollapsibleDock.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CAppInfoWidget.h"
#include "Gui/CLogoWidget.h"
#include "Gui/CModeSettingsWidget.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "RecordingPaintDevice.h"
#include "ModalDriver.h"
#include "Graphics/Items/graphicsButton.h"
#include <QGraphicsScene>
#include "Gui/Views/Tabs/ADevicePropertiesPage.h"
#include "Gui/Dialogs/CDeviceEditDialog.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/CSourceManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CSourceGroupKey.h"
#include "Controller/P7742Globals.h"
#include "DataModel/view.h"
#include "DataModel/projectInfo.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/CTabArea.h"
#include "Gui/Views/HomeView/CHeaderColumnViewBody.h"
#include "Gui/Views/HomeView/CProjectManagementWidget.h"
#include "Gui/Views/RemoteView/Dock/CControlItemArea.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierView.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesTab.h"
#include "Gui/Views/systemCheckTable/CSystemCheckHeader.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableView.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QSettings>
#include <QToolButton>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QLayout>
#include <QtMath>
#include <QMenu>
#include <QPushButton>
#include <QStyleOption>
#include <QWindow>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using P7742::GUI::Dialogs::DeviceEditDialog::CDeviceEditDialog;
using P7742::GUI::Views::Tabs::DevicesTabs::CDevicesTabInProject;

namespace {

// The central area of a main window this wide (the tool bar and the menu taken off).
QSize viewSize(int windowWidth)
{
    return QSize(windowWidth, windowWidth * 3 / 4 - 80);
}

// Widgets whose children may lie outside them: what a scroll area's viewport shows scrolls.
bool clipsChildrenByDesign(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea *>(parent) &&
        static_cast<const QAbstractScrollArea *>(parent)->viewport() == widget;
}

// Each shown child widget (at any depth) that reaches out of its parent, a pixel allowed, or
// that its layout squeezed below the size it needs for its text.
QStringList geometryFaults(QWidget *top)
{
    QStringList faults;
    const auto name = [](const QWidget *w) {
        const QString object = w->objectName();
        return QStringLiteral("%1%2").arg(QLatin1String(w->metaObject()->className()),
                                          object.isEmpty() ? QString() : QLatin1Char(' ') + object);
    };
    for (QWidget *child : top->findChildren<QWidget *>()) {
        QWidget *parent = child->parentWidget();
        if (!child->isVisibleTo(top) || child->isWindow() || !parent || clipsChildrenByDesign(parent))
            continue;
        if (child->width() <= 0 || child->height() <= 0)
            continue;
        // A button narrower than its text, its icon and the style's margins shows the text
        // cut or under what its state draws at the moment (a waiting mark, an elision).
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            if (!button->text().isEmpty()) {
                QStyleOptionButton option;
                option.initFrom(button);
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
                int need = button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin;
                if (!button->icon().isNull())
                    need += button->iconSize().width();
                if (button->width() < need)
                    faults << QStringLiteral("button \"%1\" narrower than its text (%2 of %3)")
                                  .arg(button->text())
                                  .arg(button->width())
                                  .arg(need);
            }
        }
        const QRect inside = parent->rect().adjusted(-1, -1, 1, 1);
        if (!inside.contains(child->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 outside %6 (%7x%8)")
                          .arg(name(child))
                          .arg(child->x())
                          .arg(child->y())
                          .arg(child->width())
                          .arg(child->height())
                          .arg(name(parent))
                          .arg(parent->width())
                          .arg(parent->height());
    }
    return faults;
}

// The view of a type over the fixture (a remote view gets a record of its own first).
std::unique_ptr<AViewBase> makeView(GuiFixture &f, DataModel::ViewType type)
{
    quint64 id = 0;
    switch (type) {
    case DataModel::VT_HomeView:
        id = 1;
        break;
    case DataModel::VT_DeviceManagerView:
        id = 2;
        break;
    case DataModel::VT_GroupManagerView:
        id = 3;
        break;
    case DataModel::VT_ServiceView:
        id = 4;
        break;
    case DataModel::VT_TarvexView:
        id = 13;
        break;
    case DataModel::VT_SystemCheckView:
        id = 14;
        break;
    default:
        id = f.addView(type, QStringLiteral("Stage left"), DataModel::CViewPropertiesRecord::VS_InUse);
        break;
    }
    return std::unique_ptr<AViewBase>(AViewBase::createView(type, id, nullptr));
}

// The tab areas of the view, each with each of its tables.
QList<QPair<CTabArea *, TableId>> tabsOf(QWidget *view)
{
    QList<QPair<CTabArea *, TableId>> tabs;
    for (CTabArea *area : view->findChildren<CTabArea *>())
        for (const TableId table : area->tableIds())
            tabs << qMakePair(area, table);
    return tabs;
}

// The home view's tiles: every system view under the name the application gives it (two of
// them run over two lines) and a remote view.
void addTiles(GuiFixture &f, AViewBase *home)
{
    using A = Controller::AGuiInterface;
    QObject::connect(&f.gui(), &A::dataAdded, home, &AViewBase::onDataAdded);
    using DataModel::CViewPropertiesRecord;
    const QList<QPair<DataModel::ViewType, const char *>> views {
        { DataModel::VT_DeviceManagerView, "Devices" },
        { DataModel::VT_GroupManagerView, "Groups" },
        { DataModel::VT_ServiceView, "Service" },
        { DataModel::VT_SnapshotView, "Snapshots & System settings" },
        { DataModel::VT_TarvexView, "Tarvex" },
        { DataModel::VT_SystemCheckView, "System check & Array verification" },
        { DataModel::VT_RemoteView, "Stage left" },
    };
    for (const auto &view : views)
        f.addView(view.first, QString::fromUtf8(view.second), CViewPropertiesRecord::VS_InUse);
}

// Whether every case leaves its picture, not only a failing one.
bool savesEveryRender()
{
    return qEnvironmentVariableIntValue("PENVIK_SAVE_RENDERS") == 1;
}

void save(QWidget *view, const QString &name)
{
    QString out = qEnvironmentVariable("PENVIK_TEST_OUTPUT");
    if (out.isEmpty())
        out = QDir::current().filePath(QStringLiteral("test-output"));
    QDir().mkpath(out);
    const ScreenResolution screen = screenResolution();
    const QString file = QDir(out).filePath(QStringLiteral("%1_dpi%2_x%3.png").arg(name).arg(screen.dpi).arg(screen.ratio));
    // On a real screen (a display server), what the screen shows; offscreen, the widget's render.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && view->isWindow()) {
        QCoreApplication::processEvents();
        view->screen()->grabWindow(0).save(file);
        return;
    }
    renderWidget(view).save(file);
}

// The scale this run's screen asks for: the scale factor set for the run, times the font
// resolution's share of 96 dpi where the screen's own factor is followed (as a desktop of that
// resolution has it).
qreal intendedScale()
{
    qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (scale <= 0)
        scale = 1;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (qEnvironmentVariableIntValue("QT_AUTO_SCREEN_SCALE_FACTOR") == 1 && dpi > 0)
        scale *= dpi / 96.0;
    return scale;
}

// A scroll area's viewport in the window's coordinates, and the ways its content scrolls.
struct ScrolledArea
{
    QRectF viewport;
    bool horizontal = false;
    bool vertical = false;
    // The widgets the viewport holds (a table's cell editors), in the window's coordinates:
    // they paint without a clip of their own, the viewport hides what lies past its edge.
    QList<QRectF> held;
    // A scrolling tab bar: its tabs past its end (on its row) paint there unclipped.
    bool tabs = false;
};

QList<ScrolledArea> scrolledAreas(QWidget *top)
{
    QList<ScrolledArea> areas;
    for (QAbstractScrollArea *area : top->findChildren<QAbstractScrollArea *>()) {
        if (!area->isVisibleTo(top))
            continue;
        QWidget *viewport = area->viewport();
        ScrolledArea shown;
        shown.viewport = QRectF(QRect(viewport->mapTo(top, QPoint()), viewport->size()));
        shown.horizontal = area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum();
        shown.vertical = area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum();
        for (QWidget *child : viewport->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(viewport))
                shown.held << QRectF(QRect(child->mapTo(top, QPoint()), child->size()));
        // A header scrolls with its table.
        if (auto *header = qobject_cast<QHeaderView *>(area)) {
            if (auto *table = qobject_cast<QAbstractScrollArea *>(header->parentWidget())) {
                shown.horizontal = header->orientation() == Qt::Horizontal &&
                    table->horizontalScrollBar()->maximum() > table->horizontalScrollBar()->minimum();
                shown.vertical = header->orientation() == Qt::Vertical &&
                    table->verticalScrollBar()->maximum() > table->verticalScrollBar()->minimum();
            }
        }
        areas << shown;
    }
    // A tab bar that shows its scroll buttons scrolls its tabs across as a scroll area does
    // (the main tool bar's view bar must not: toolBarFaults says so).
    for (QTabBar *bar : top->findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(top))
            continue;
        const auto buttons = bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
        if (std::none_of(buttons.cbegin(), buttons.cend(), [](const QToolButton *b) { return b->isVisible(); }))
            continue;
        ScrolledArea shown;
        shown.viewport = QRectF(QRect(bar->mapTo(top, QPoint()), bar->size()));
        shown.horizontal = true;
        shown.tabs = true;
        areas << shown;
    }
    return areas;
}

// Whether a text reaches out of its clip only where a scroll area's content goes on: past a
// viewport's edge in a direction its scroll bar moves.
bool scrolledOut(const RecordingPaintDevice::Text &text, const QList<ScrolledArea> &areas)
{
    constexpr qreal slack = 1.0;
    const QRectF &clip = text.clip;
    const bool cutAcross = text.ink.left() < clip.left() - slack || text.ink.right() > clip.right() + slack;
    const bool cutDown = text.ink.top() < clip.top() - slack || text.ink.bottom() > clip.bottom() + slack;
    const QRectF &ink = text.ink;
    for (const ScrolledArea &area : areas) {
        const QRectF &shown = area.viewport;
        if (area.tabs && ink.top() >= shown.top() - slack && ink.bottom() <= shown.bottom() + slack &&
            ink.left() >= shown.left() - slack && ink.right() > shown.right() + slack)
            return true;
        // A text of a cell that the viewport's edge crosses (a row reaching past the last
        // one shown), lying past that edge in a direction the area scrolls: the rest comes
        // with scrolling.
        // A widget's text held by the viewport (a toggle button in a column scrolled out of
        // view) belongs to it however far past its edge it lies.
        const bool held = clip.isNull() && std::any_of(area.held.cbegin(), area.held.cend(), [&](const QRectF &w) {
            return w.adjusted(-slack, -slack, slack, slack).contains(ink);
        });
        const bool meets = held || (clip.isNull() ? ink.intersects(shown) : clip.intersects(shown));
        const bool beyondAcross = ink.left() < shown.left() - slack || ink.right() > shown.right() + slack;
        const bool beyondDown = ink.top() < shown.top() - slack || ink.bottom() > shown.bottom() + slack;
        if (meets && (beyondAcross || beyondDown) && (!beyondAcross || area.horizontal) &&
            (!beyondDown || area.vertical))
            return true;
        const QRectF inside = shown.adjusted(-slack, -slack, slack, slack);
        if (clip.isNull() || !inside.contains(clip))
            continue;
        // The clip's edge where the text is cut must be the viewport's.
        const bool atSide = qAbs(clip.left() - area.viewport.left()) <= slack ||
            qAbs(clip.right() - area.viewport.right()) <= slack;
        const bool atEnd = qAbs(clip.top() - area.viewport.top()) <= slack ||
            qAbs(clip.bottom() - area.viewport.bottom()) <= slack;
        if ((!cutAcross || (area.horizontal && atSide)) && (!cutDown || (area.vertical && atEnd)))
            return true;
    }
    return false;
}

// The texts of the whole window painted into a recording, less those a scroll area shows
// only in part by design, checked as widgetTextFaults does.
QStringList windowTextFaults(QWidget *window)
{
    RecordingPaintDevice recording(window->size());
    {
        QPainter painter(&recording);
        window->render(&painter);
    }
    const QList<ScrolledArea> areas = scrolledAreas(window);
    RecordingPaintDevice kept(window->size());
    for (const RecordingPaintDevice::Text &text : qAsConst(recording.texts)) {
        if (scrolledOut(text, areas))
            continue;
        kept.texts << text;
    }
    return textLayoutFaults(kept, QRectF(QPointF(), window->size()));
}

// The width a header section needs for what the style draws in it: the margin, the text and
// the sort mark, where shown.
int headerTextWidth(const QHeaderView *header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, 10000, header->height());
    option.orientation = header->orientation();
    option.section = section;
    option.text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    option.fontMetrics = header->fontMetrics();
    const bool sorted = header->isSortIndicatorShown() && header->sortIndicatorSection() == section;
    const QStyle::SubElement drawn = sorted ? QStyle::SE_HeaderArrow : QStyle::SE_HeaderLabel;
    return header->style()->subElementRect(drawn, &option, header).right() + 1;
}

// Header texts cut whatever the table's scroll state: a section narrower than its text, and
// the last column's header text cut at the table's edge (as it opens, not scrolled across)
// though its headers' texts and its cells' editors would all fit its width.
QStringList headerFaults(QWidget *top)
{
    QStringList faults;
    for (QHeaderView *header : top->findChildren<QHeaderView *>()) {
        if (!header->isVisibleTo(top) || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        QVector<int> needs(header->count());
        QStringList texts;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            needs[section] = text.isEmpty() ? 0 : headerTextWidth(header, section);
            texts << text;
            if (header->sectionSize(section) + 1 < needs.at(section))
                faults << QStringLiteral("header \"%1\" cut (%2 of %3 wide)")
                              .arg(text).arg(header->sectionSize(section)).arg(needs.at(section));
        }
        // A column that holds cell editors or has no header text (its cells draw what the
        // header does not say) needs the width the table gives it.
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section) &&
                header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
                needs[section] = header->sectionSize(section);
        if (auto *table = qobject_cast<QTableView *>(header->parentWidget())) {
            QWidget *viewport = table->viewport();
            for (QWidget *editor : viewport->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                const int section = table->columnAt(editor->geometry().center().x());
                if (section >= 0 && section < needs.size())
                    needs[section] = header->sectionSize(section);
            }
        }
        int needed = 0;
        for (const int need : qAsConst(needs))
            needed += need;
        int last = header->count() - 1;
        while (last >= 0 && header->isSectionHidden(last))
            --last;
        const bool lastCut = last >= 0 &&
            !header->model()->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty() &&
            header->sectionViewportPosition(last) + needs.at(last) > header->width() + 1;
        if (lastCut && needed <= header->width())
            faults << QStringLiteral("table of \"%1\" cuts its last header (%2 in %3) though it needs %4")
                          .arg(texts.join(QStringLiteral("\", \""))).arg(header->length())
                          .arg(header->width()).arg(needed);
    }
    return faults;
}

// The columns (from the left) that hold ink of a colour other than the background in the
// image's rows top to bottom.
QPair<int, int> inkColumns(const QImage &image, int top, int bottom, QRgb background)
{
    int left = -1;
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = qMax(0, top); y <= qMin(bottom, image.height() - 1); ++y)
            if (image.pixel(x, y) != background) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return qMakePair(left, right);
}

// The captions a system check header paints over its impedance sections (not header texts
// of the model): each as wide in its section's picture as the caption drawn alone in the
// header's font, and its section inside the header. The list does not scroll across.
QStringList paintedHeaderFaults(QWidget *top)
{
    using SystemCheckTable::CSystemCheckHeader;
    QStringList faults;
    for (auto *header : top->findChildren<CSystemCheckHeader *>()) {
        if (!header->isVisibleTo(top))
            continue;
        if (auto *table = qobject_cast<QAbstractScrollArea *>(header->parentWidget()))
            if (table->horizontalScrollBar()->maximum() > 0)
                faults << QStringLiteral("system check list scrolls across (%1 wide in %2)")
                              .arg(header->length()).arg(header->width());
        const QRgb background = header->palette().color(QPalette::Active, QPalette::Mid).rgb();
        const int half = (header->height() - 1) / 2;
        for (ChannelTable::ChannelColumn kind : { ChannelTable::CCOL_ZLF, ChannelTable::CCOL_ZHF,
                                                  ChannelTable::CCOL_ZMFLFRear }) {
            int x = 0;
            const QPixmap painted = header->createPixmap(kind, x);
            if (painted.isNull())
                continue;
            const QString caption = CSystemCheckHeader::caption(kind);
            // Drawn in the screen's pixels: a pixmap of another ratio is stretched on the way
            // to the screen, its captions blurred or doubled.
            const qreal ratio = header->devicePixelRatioF();
            if (!qFuzzyCompare(painted.devicePixelRatioF(), ratio))
                faults << QStringLiteral("painted header \"%1\" drawn at ratio %2 on a screen of ratio %3")
                              .arg(caption).arg(painted.devicePixelRatioF()).arg(ratio);
            const int paintedWidth = qRound(painted.width() / painted.devicePixelRatioF());
            if (x < 0 || x + paintedWidth > header->width())
                faults << QStringLiteral("painted header \"%1\" outside its header (%2 to %3 in %4)")
                              .arg(caption).arg(x).arg(x + paintedWidth).arg(header->width());
            // The caption alone and the painted one, both in the pixmap's pixels.
            const qreal pixels = painted.devicePixelRatioF();
            const int rows = qRound(half * pixels);
            QImage alone(QSize(header->fontMetrics().horizontalAdvance(caption) * 2 + 40, half) * pixels,
                         QImage::Format_RGB32);
            alone.setDevicePixelRatio(pixels);
            alone.fill(background);
            {
                QPainter painter(&alone);
                painter.setFont(header->font());
                painter.setPen(header->palette().color(QPalette::Active, QPalette::Text));
                painter.drawText(QRect(0, 0, header->fontMetrics().horizontalAdvance(caption) * 2 + 40, half),
                                 Qt::AlignCenter, caption);
            }
            const QPair<int, int> whole = inkColumns(alone, 0, rows - 1, background);
            // The caption's ink, left of the sort mark where the section shows it.
            const QImage image = painted.toImage().convertToFormat(QImage::Format_RGB32);
            const QPair<int, int> shown = inkColumns(image.copy(0, 0, image.width(), rows), 0, rows - 1, background);
            const int wholeWidth = whole.second - whole.first + 1;
            const int shownWidth = shown.first < 0 ? 0 : shown.second - shown.first + 1;
            if (header->sortIndicatorSection() != header->logicalIndexAt(x + 1) && shownWidth + 1 < wholeWidth)
                faults << QStringLiteral("painted header \"%1\" cut (%2 of %3 px of ink in a section of %4)")
                              .arg(caption).arg(shownWidth).arg(wholeWidth).arg(paintedWidth + 1);
        }
    }
    return faults;
}

// A header painted in the screen's pixels and, as a screen of ratio 1 shows it, in units.
QImage headerPaint(QHeaderView *header, qreal ratio)
{
    QWidget *viewport = header->viewport();
    QImage image(QSize(qCeil(viewport->width() * ratio), qCeil(viewport->height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    viewport->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The lines of each horizontal header (the separator at each section's end and the line along
// its bottom) that the header paints at ratio 1 but leaves out at the screen's ratio: the
// header painted at both, each line of the ratio-1 paint looked for where it lands, scaled,
// in the screen's (a line of a section whose content paints over it is lost at fractional
// ratios only).
QStringList headerLineFaults(QWidget *top)
{
    QStringList faults;
    const qreal ratio = top->devicePixelRatioF();
    if (qFuzzyCompare(ratio, 1.0))
        return faults;
    for (QHeaderView *header : top->findChildren<QHeaderView *>()) {
        if (!header->isVisibleTo(top) || header->orientation() != Qt::Horizontal || !header->model() ||
            header->viewport()->width() <= 0 || header->viewport()->height() <= 2)
            continue;
        const QRgb line = header->palette().color(QPalette::Active, QPalette::Midlight).rgb();
        const QImage units = headerPaint(header, 1.0);
        const QImage screen = headerPaint(header, ratio);
        // Whether the screen's paint holds the line's colour anywhere in the pixels a unit
        // square of the ratio-1 paint covers.
        const auto drawn = [&](int x, int y) {
            const int left = qFloor(x * ratio), right = qMin(qCeil((x + 1) * ratio), screen.width()) - 1;
            const int upper = qFloor(y * ratio), lower = qMin(qCeil((y + 1) * ratio), screen.height()) - 1;
            for (int sy = upper; sy <= lower; ++sy)
                for (int sx = left; sx <= right; ++sx)
                    if (screen.pixel(sx, sy) == line)
                        return true;
            return false;
        };
        const auto sectionText = [&](int x) {
            const int section = header->logicalIndexAt(x);
            const QString text = section < 0 ? QString()
                                             : header->model()->headerData(section, Qt::Horizontal).toString();
            if (!text.isEmpty())
                return text;
            if (auto *painted = qobject_cast<SystemCheckTable::CSystemCheckHeader *>(header)) {
                const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(header->model());
                if (channels && section >= 0)
                    return SystemCheckTable::CSystemCheckHeader::caption(channels->findCCOLByColumn(section));
            }
            return QStringLiteral("section %1").arg(section);
        };
        const int middle = units.height() / 2;
        const int bottom = units.height() - 1;
        QStringList lost;
        for (int x = 0; x < units.width(); ++x) {
            if (units.pixel(x, middle) == line && !drawn(x, middle))
                lost << QStringLiteral("separator after \"%1\"").arg(sectionText(x));
            if (units.pixel(x, bottom) == line && !drawn(x, bottom))
                lost << QStringLiteral("bottom line under \"%1\"").arg(sectionText(x));
        }
        lost.removeDuplicates();
        for (const QString &where : qAsConst(lost))
            faults << QStringLiteral("header %1 not drawn at ratio %2").arg(where).arg(ratio);
    }
    return faults;
}

// What the window's backing store shows of each system check header's impedance sections
// against the header painted afresh: a caption or scale label left over from an earlier
// paint at another place or width is a fault.
QStringList repaintedHeaderFaults(QWidget *top)
{
    using SystemCheckTable::CSystemCheckHeader;
    QStringList faults;
    QWindow *window = top->window()->windowHandle();
    if (window == nullptr)
        return faults;
    for (auto *header : top->findChildren<CSystemCheckHeader *>()) {
        if (!header->isVisibleTo(top))
            continue;
        QWidget *viewport = header->viewport();
        const QPoint at = viewport->mapTo(top->window(), QPoint());
        const qreal ratio = window->devicePixelRatio();
        // Where the list scrolls across: scrolled there and back, as a user does.
        if (auto *table = qobject_cast<QAbstractScrollArea *>(header->parentWidget())) {
            QScrollBar *across = table->horizontalScrollBar();
            for (int value : { across->maximum() / 3, across->maximum(), 1, 0 }) {
                across->setValue(value);
                QCoreApplication::processEvents();
            }
        }
        const QImage shown = window->screen()
                                 ->grabWindow(top->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size())
            continue; // a screen that cannot give its pixels back
        const auto *channels = qobject_cast<const ChannelTable::CChannelTableModel *>(header->model());
        for (ChannelTable::ChannelColumn kind : { ChannelTable::CCOL_ZLF, ChannelTable::CCOL_ZHF,
                                                  ChannelTable::CCOL_ZMFLFRear }) {
            const int section = channels ? channels->findColumnByCCOL(kind) : -1;
            if (section < 0)
                continue;
            const QRect r = QRect(QPointF(header->sectionViewportPosition(section) * ratio, 0).toPoint(),
                                  QSizeF(header->sectionSize(section) * ratio, viewport->height() * ratio).toSize()) &
                shown.rect();
            // At a fractional ratio the viewport starts between two pixels of the window: its
            // paint there lies up to a pixel across from a paint of its own (the same picture,
            // its edges smoothed a shade apart).
            const bool fractional = !qFuzzyCompare(ratio, qreal(qRound(ratio)));
            int differing = INT_MAX;
            for (int shift = fractional ? -1 : 0; shift <= (fractional ? 1 : 0); ++shift) {
                int off = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = qMax(r.left(), -shift); x <= qMin(r.right(), fresh.width() - 1 - shift); ++x)
                        off += fractional ? !near(QColor(shown.pixel(x, y)), QColor(fresh.pixel(x + shift, y)), 48)
                                          : shown.pixel(x, y) != fresh.pixel(x + shift, y);
                differing = qMin(differing, off);
            }
            // (and at its edge a column of its neighbour's line or background).
            if (differing > (fractional ? r.height() : 0))
                faults << QStringLiteral("painted header \"%1\" on screen differs from a fresh paint (%2 px)")
                              .arg(CSystemCheckHeader::caption(kind)).arg(differing);
        }
    }
    return faults;
}

// The comparison table's cell editors (their step buttons) that the user cannot bring whole
// into view: scrolled across as far as it goes, each editor inside the viewport, none under
// the vertical scroll bar.
QStringList editorFaults(QAbstractScrollArea *table)
{
    QStringList faults;
    QScrollBar *across = table->horizontalScrollBar();
    const int was = across->value();
    across->setValue(across->maximum());
    QCoreApplication::processEvents();
    QWidget *viewport = table->viewport();
    for (QWidget *editor : viewport->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisibleTo(viewport) || editor->geometry().bottom() >= viewport->height())
            continue;
        if (editor->geometry().right() > viewport->width())
            faults << QStringLiteral("comparison cell editor cut at the table's right edge (%1 to %2 in %3, vertical "
                                     "scroll bar %4)")
                          .arg(editor->x()).arg(editor->geometry().right()).arg(viewport->width())
                          .arg(table->verticalScrollBar()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    across->setValue(was);
    faults.removeDuplicates();
    return faults;
}

// The home view's Project pane that hides its last buttons ("Settings...") below its scroll
// bar: it shows its buttons whole while the Recent list below it has room to give.
QStringList homeFaults(QWidget *top)
{
    QStringList faults;
    for (auto *project : top->findChildren<Views::HomeView::CProjectManagementWidget *>()) {
        if (!project->isVisibleTo(top))
            continue;
        const QScrollBar *down = project->body()->verticalScrollBar();
        if (down->maximum() > down->minimum())
            faults << QStringLiteral("Project pane scrolls (%1 of its buttons' %2 shown)")
                          .arg(project->body()->viewport()->height())
                          .arg(project->body()->widget() ? project->body()->widget()->height() : 0);
    }
    return faults;
}

// What the tool bar hides or cuts: items moved behind its extension button ("»"), an item
// hidden or reaching out of the bar (the view tabs give way first: they have their menu), a
// project name elided though it fits the names' room, a view bar that scrolls or shows a tab
// only in part, a view tab hidden but not offered in the menu of the hidden views.
QStringList toolBarFaults(CMainToolBar *bar)
{
    QStringList faults;
    for (QToolButton *button : bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (button->objectName() == QLatin1String("qt_toolbar_ext_button") && button->isVisible())
            faults << QStringLiteral("tool bar items hidden behind its extension button");
    const std::pair<const char *, QWidget *> items[] = {
        { "Online switch", bar->onlineSwitch() }, { "mode buttons", bar->modeWidget() },
        { "project information", bar->projectInfoWidget() }, { "application name and version", bar->appInfoWidget() },
        { "logo", bar->logoWidget() } };
    for (const auto &item : items) {
        if (item.second == nullptr || !item.second->isVisible())
            faults << QStringLiteral("tool bar's %1 hidden").arg(QLatin1String(item.first));
        else if (!bar->rect().contains(item.second->geometry()))
            faults << QStringLiteral("tool bar's %1 at %2 to %3 outside the bar (%4 wide)")
                          .arg(QLatin1String(item.first))
                          .arg(item.second->x())
                          .arg(item.second->geometry().right())
                          .arg(bar->width());
    }
    if (CProjectInfoWidget *info = bar->projectInfoWidget()) {
        const QLabel *name = info->projectNameLabel();
        const QString whole = name->toolTip().isEmpty() ? name->text() : name->toolTip();
        if (name->text() != whole && name->fontMetrics().horizontalAdvance(whole) <= CProjectInfoWidget::m_maxTextWidth)
            faults << QStringLiteral("project name \"%1\" shown as \"%2\"").arg(whole, name->text());
    }
    CViewSelectBar *views = bar->viewSelectBar();
    if (views == nullptr || !views->isVisible()) {
        faults << QStringLiteral("view bar not shown");
        return faults;
    }
    for (QToolButton *button : views->findChildren<QToolButton *>())
        if (button->isVisible())
            faults << QStringLiteral("view bar scrolls (its tabs are %1 wide in %2)")
                          .arg(views->sizeHint().width())
                          .arg(views->width());
    // A tab the bar has no room for is hidden whole and listed in the menu of hidden views.
    QToolButton *more = bar->hiddenViewsButton();
    QStringList listed;
    if (more && more->isVisible() && more->menu())
        for (const QAction *action : more->menu()->actions())
            listed << action->text();
    for (int i = 0; i < views->count(); ++i) {
        if (!views->isTabVisible(i)) {
            if (!listed.contains(views->tabText(i)))
                faults << QStringLiteral("view tab \"%1\" hidden and not in the hidden views' menu").arg(views->tabText(i));
            if (i == views->currentIndex())
                faults << QStringLiteral("current view tab \"%1\" hidden").arg(views->tabText(i));
        } else if (!views->rect().contains(views->tabRect(i))) {
            faults << QStringLiteral("view tab \"%1\" cut").arg(views->tabText(i));
        }
    }
    return faults;
}

// How large the main window is on its screen.
enum class WindowSizing { FillsScreen, FirstStart, Minimum };

// The window on a screen of this free area: the whole area, the window of a first start or the
// smallest one the window allows there, each by the window's own rule.
QSize windowSize(const QRect &available, WindowSizing sizing)
{
    switch (sizing) {
    case WindowSizing::FirstStart:
        return CMainWindow::fittedGeometry(QRect(), available).size();
    case WindowSizing::Minimum:
        return CMainWindow::boundedMinimumSize(available);
    case WindowSizing::FillsScreen:
        break;
    }
    return available.size();
}

// A project of the kind a user has on a rig: the project fixture's devices with one of every
// model and a row of four-channel amplifiers, so that the tables scroll; the system views
// and two remote views, announced to a main window in settings of its own.
class PopulatedWindow
{
public:
    explicit PopulatedWindow(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : m_project(driver)
        , m_fleet(m_project)
    {
        for (int i = 0; i < 16; ++i)
            m_fleet.add(quorvel::CoreLib::DeviceType::Tovan, DeviceFleet::Variant::Normal);
        GuiFixture &f = m_project.gui();
        // Offline, as a project opens: the fleet's look-alike amplifiers raise no conflict dialog.
        f.setOnlineMode(AOOM_Offline);
        window = std::make_unique<CMainWindow>(&f.gui());
        // The application's main window, as the views ask for it (the device manager's
        // selection, the edit overlay's place).
        CApplication::instance()->setMainWindow(window.get());
        // The views the fixture made before the window are announced as a project's are.
        using DataModel::CViewPropertiesRecord;
        m_project.controller().createSystemViews();
        f.setViewStates(m_project.devicesView, CViewPropertiesRecord::VS_InUse);
        emit f.gui().dataAdded(DT_View, m_project.devicesView, int(DataModel::VT_DeviceManagerView));
        emit f.gui().dataAdded(DT_View, m_project.remoteView, int(DataModel::VT_RemoteView));
        f.addView(DataModel::VT_RemoteView, QStringLiteral("View 2"), CViewPropertiesRecord::VS_InUse);
        // Views named as a show's are, so that in Show too the view tabs need more than a
        // 1024-unit window has beside the other items.
        for (const char *name : { "Front fill and side hangs", "Delay towers" })
            f.addView(DataModel::VT_RemoteView, QString::fromLatin1(name), CViewPropertiesRecord::VS_InUse);
        f.setViewStates(1, CViewPropertiesRecord::VS_InUse | CViewPropertiesRecord::VS_Active);
        f.setNaviBarIndex(1, 0); // the home view first, as a new project has it
        // A name the tool bar shows whole where its room allows (up to 150 pixels).
        DataModel::CProjectInfoRecord info;
        info.setProjectName(QStringLiteral("E2E session rig, main stage left"));
        info.setAuthorName(QStringLiteral("Sound crew"));
        info.setProcessModifyProject(false);
        m_project.controller().setRecord(info.uniqueId(), &info);
        addComparedProperties();
    }
    ~PopulatedWindow()
    {
        CApplication::instance()->setMainWindow(nullptr);
        window.reset();
    }

    // The system check's sources as an online rig shows them: the amplifiers of the groups
    // connected, their channels never calibrated and checked, so that each group's "Status
    // summary" reads "Not recently calibrated" beside its icon, and the unassigned channels
    // picked, so that the system check list beside gets rows enough to scroll down. The view
    // must be active (its sources monitor the channels' states); the rig's devices stay
    // connected and the application online until restoreOffline().
    void showRigSummaries(QWidget *view)
    {
        using namespace quorvel::CoreLib::DataTypes;
        Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
        QVERIFY(sources);
        QList<quint64> groups = sources->listSourceGroups();
        groups << 0;
        Controller::AController &c = m_project.controller();
        for (quint64 group : qAsConst(groups)) {
            for (const CDeviceChannelKey &channel : sources->listChannels(group ? CSourceGroupKey(group) : CSourceGroupKey(), false)) {
                if (!m_connected.contains(channel.deviceId())) {
                    m_connected.insert(channel.deviceId(), DeviceRig::status(fixture().base(), channel.deviceId()));
                    DeviceRig::setStatus(fixture().base(), channel.deviceId(),
                                         DataModel::DeviceStatusFlags(DataModel::DS_Connected));
                }
                for (int way = 0; way < 2; ++way)
                    for (const auto &state : { qMakePair(QStringLiteral("En_En_CalibrateState"), 0),
                                               qMakePair(QStringLiteral("En_En_LoadCheckState"), 7) }) {
                        quorvel::RemLib::RemoteDriver::CDeviceProperty property;
                        const CDevicePropertyKey key(channel.deviceId(), channel.channelNumber() + way,
                                                     state.first);
                        property.setKey(key);
                        if (!c.devicePropertyInfo(property))
                            continue;
                        property.setKey(key);
                        property.setValue(state.second);
                        c.processDevicePropertyChanged(property, true);
                    }
            }
        }
        appOnlineMode = AOOM_Online;
        for (auto *tab : view->findChildren<Tabs::SystemCheckTabs::CSystemCheckSourceSelectionTab *>()) {
            tab->onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
            QAbstractItemModel *model = tab->table() ? tab->table()->model() : nullptr;
            QVERIFY(model && model->rowCount() > 0);
            const int summary = tab->findColumnBySGCOL(SourceGroupTable::SGCOL_StatusSummary);
            QVERIFY(summary >= 0);
            // The unassigned channels: those of every amplifier the project's groups leave.
            const QModelIndexList unassigned =
                model->match(model->index(0, 1 - summary), Qt::DisplayRole, QStringLiteral("Unassigned"), 1, Qt::MatchExactly);
            QCOMPARE(unassigned.size(), 1);
            QCOMPARE(unassigned.first().siblingAtColumn(summary).data().toString(), QStringLiteral("Not recently calibrated"));
            // Its channels picked for the check: the list beside gets the rig's rows, more
            // than it shows at once.
            tab->table()->selectRow(unassigned.first().row());
        }
        for (auto *list : view->findChildren<SystemCheckTable::CSystemCheckTableView *>()) {
            if (list->isVisibleTo(view))
                QTRY_VERIFY_WITH_TIMEOUT(list->verticalScrollBar()->maximum() > 0, 2000);
        }
    }
    void restoreOffline()
    {
        appOnlineMode = AOOM_Offline;
        for (auto it = m_connected.cbegin(); it != m_connected.cend(); ++it)
            DeviceRig::setStatus(fixture().base(), it.key(), it.value());
        m_connected.clear();
    }

    // The window shown at this size in the mode: the mode set once the window is up builds the
    // view bar's tabs as the application's first mode does; then the window takes its size.
    void showAt(const QSize &size, ApplicationOperationMode mode)
    {
        window->resize(size * 5 / 4);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        fixture().setOpMode(mode);
        QCoreApplication::processEvents();
        window->setGeometry(QRect(QGuiApplication::primaryScreen()->geometry().topLeft(), size));
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), size, 2000);
    }
    // The view's tab clicked in the view bar, the view shown.
    void activate(quint64 viewId)
    {
        CViewSelectBar *bar = window->mainToolBar()->viewSelectBar();
        const int tab = bar->Index(viewId);
        QVERIFY2(tab >= 0, qPrintable(QStringLiteral("no tab for view %1").arg(viewId)));
        bar->setCurrentIndex(tab);
        QTRY_COMPARE_WITH_TIMEOUT(window->getCentralWidget()->activeViewId(), viewId, 2000);
    }
    // The service view's properties comparing the first of the compared amplifiers, with rows
    // that scroll; its table, null when it does not show.
    QAbstractScrollArea *compare(QWidget *service, int amplifiers)
    {
        auto *properties = service->findChild<Tabs::PropertiesTab::CPropertiesTab *>();
        if (properties == nullptr)
            return nullptr;
        for (const auto &shown : tabsOf(service))
            if (shown.second == TID_ConnectedAmplifiers)
                shown.first->setCurrentTableId(shown.second);
        QCoreApplication::processEvents();
        properties->onExternalSelectionChanged(comparedAmplifiers().mid(0, amplifiers), TID_ConnectedAmplifiers);
        if (properties->comparison() == nullptr)
            return nullptr;
        for (const auto &shown : tabsOf(service))
            if (shown.second == TID_AmplifierPropertiesComparison)
                shown.first->setCurrentTableId(shown.second);
        // The project's property records give the comparison rows that scroll.
        const auto shown = [&] {
            auto *table = properties->comparison() ? properties->comparison()->view() : nullptr;
            return table && table->isVisible() && table->model() && table->verticalScrollBar()->maximum() > 0 ? table
                                                                                                              : nullptr;
        };
        QElapsedTimer waited;
        waited.start();
        while (shown() == nullptr && waited.elapsed() < 2000)
            QTest::qWait(10);
        return shown();
    }

    GuiFixture &fixture() { return m_project.gui(); }
    quint64 remoteView() const { return m_project.remoteView; }
    quint64 devicesView() const { return m_project.devicesView; }
    quint16 amplifier(quorvel::CoreLib::DeviceType type) const { return m_fleet.device(type); }
    // Five amplifiers of the project, as many as the service view compares.
    QList<QVariant> comparedAmplifiers() const
    {
        QList<QVariant> ids;
        for (const quint16 device : { m_project.tovan, m_project.pessa, m_project.holma,
                                      m_fleet.device(quorvel::CoreLib::DeviceType::Mirra),
                                      m_fleet.device(quorvel::CoreLib::DeviceType::Ulvo) })
            ids << QVariant(QString::number(device));
        return ids;
    }

private:
    // The numeric, switch and selection properties of the service view's filter on the
    // compared amplifiers, held by the project as monitoring leaves them, read and writeable:
    // the comparison table gets rows enough to scroll, each amplifier's cell with its value
    // box and step buttons, its toggle button or its list.
    void addComparedProperties()
    {
        using namespace DataModel;
        Controller::AController &c = m_project.controller();
        c.initFilterList(); // the driver's filters, as the controller reads them at start
        const Controller::CPropertyFilter *filter = c.propertiesFilter(QStringLiteral("Default"));
        if (filter == nullptr)
            return;
        const QStringList names = filter->properties();
        for (const QVariant &id : comparedAmplifiers()) {
            const quint16 device = quint16(id.toString().toUInt());
            c.addToMonitoring(device, names, 2);
            QStringList keys;
            c.listPropertyRecordIdentifiers(Controller::DG_AmplifierProperty, device, keys, 1);
            for (const QString &key : qAsConst(keys)) {
                CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_ControlType);
                record.setUniqueId(key);
                if (!c.getRecord(&record))
                    continue;
                using namespace quorvel::RemLib::RemoteDriver;
                const quint32 type = record.controlType();
                if (type != SimpleControlNumeric && type != SimpleControlSwitch && type != SimpleControlSelection) {
                    c.removeAmpPropertyFilter(QStringLiteral("Default"),
                                              quorvel::CoreLib::DataTypes::CDevicePropertyKey(key).propertyName());
                    continue;
                }
                const DevicePropertyFlags wanted = record.flags() | DPF_Loaded | DPF_Writeable | DPF_Editable;
                CDevicePropertyRecord flags(CDevicePropertyRecord::M_Flags);
                flags.setUniqueId(key);
                flags.setValidMembers(0);
                flags.setFlags(wanted);
                c.setRecord(key, &flags);
            }
        }
    }

    SettingsSandbox m_settings;
    ProjectFixture m_project;
    DeviceFleet m_fleet;
    QHash<quint16, DataModel::DeviceStatusFlags> m_connected; // the status each had before

public:
    std::unique_ptr<CMainWindow> window;
};

} // namespace

class TestViewLayout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        appOpMode = AOM_Edit;
        appOnlineMode = AOOM_Offline;
        installStyle(CQuorvelStyle::CM_Night);
    }
    void cleanup()
    {
        appOpMode = AOM_Undefined;
        appOnlineMode = AOOM_Undefined;
    }
    void initTestCase()
    {
        // The shipping driver database is built beside the program, where the remote library
        // reads it.
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }
    void cleanupTestCase() { m_driver.reset(); }

    void viewsFit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        const QList<QPair<const char *, DataModel::ViewType>> views {
            { "home", DataModel::VT_HomeView },
            { "devices", DataModel::VT_DeviceManagerView },
            { "groups", DataModel::VT_GroupManagerView },
            { "service", DataModel::VT_ServiceView },
            { "remote", DataModel::VT_RemoteView },
            { "tarvex", DataModel::VT_TarvexView },
            { "systemcheck", DataModel::VT_SystemCheckView },
        };
        for (const auto &view : views)
            for (const int width : { 1280, 1920 })
                QTest::addRow("%s_%d", view.first, width) << int(view.second) << width;
    }
    void viewsFit()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        SettingsSandbox settings;
        GuiFixture f;
        std::unique_ptr<AViewBase> view = makeView(f, DataModel::ViewType(type));
        QVERIFY(view);
        if (type == DataModel::VT_HomeView)
            addTiles(f, view.get());
        view->resize(viewSize(width));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // The tuning views work in Tuning, the others are built in Configuration.
        const bool tuning = type == DataModel::VT_TarvexView || type == DataModel::VT_SystemCheckView;
        appOpMode = tuning ? AOM_Rehearse : AOM_Edit;
        view->onAppOpModeChanged(AOM_Edit, appOpMode);

        // The view as it opens, then each tab of each area.
        QList<QPair<CTabArea *, TableId>> cases { { nullptr, TID_None } };
        cases += tabsOf(view.get());
        QStringList faults;
        for (const auto &shown : qAsConst(cases)) {
            QString where = QStringLiteral("as opened");
            if (shown.first) {
                shown.first->setCurrentTableId(shown.second);
                where = QStringLiteral("table %1").arg(int(shown.second));
            }
            QCoreApplication::sendPostedEvents(); // layouts settle
            QCoreApplication::processEvents();
            const int before = faults.size();
            for (const QString &fault : widgetTextFaults(view.get()))
                faults << where + QStringLiteral(": ") + fault;
            for (const QString &fault : geometryFaults(view.get()))
                faults << where + QStringLiteral(": ") + fault;
            if (faults.size() > before || savesEveryRender()) {
                const QString tag = QString::fromLatin1(QTest::currentDataTag());
                save(view.get(), shown.first ? QStringLiteral("%1_table%2").arg(tag).arg(int(shown.second)) : tag);
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The main window on this run's screen, at its first start and restored from a window
    // larger than the screen: inside the screen's free area, on any scale.
    void firstWindowFitsTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        SettingsSandbox settings;
        GuiFixture f;
        QRect first;
        {
            CMainWindow window(&f.gui());
            first = window.geometry();
            QVERIFY2(available.contains(first), qPrintable(QStringLiteral("first window %1,%2 %3x%4 on a screen of %5x%6")
                                                                  .arg(first.x()).arg(first.y()).arg(first.width())
                                                                  .arg(first.height()).arg(available.width())
                                                                  .arg(available.height())));
            window.setGeometry(QRect(available.topLeft() + QPoint(200, 100), available.size() * 2));
        }
        CMainWindow restored(&f.gui());
        QVERIFY2(available.contains(restored.geometry()),
                 qPrintable(QStringLiteral("restored window %1x%2 on a screen of %3x%4")
                                .arg(restored.width()).arg(restored.height())
                                .arg(available.width()).arg(available.height())));
        QCOMPARE(restored.size(), available.size());
    }

    // The whole window on each view the view bar offers in the mode, each tab of its tab
    // areas in turn, at a laptop's and a desktop's screen size in this run's scale: filling
    // the screen, and on the laptop's also as the first start opens it and at its minimum size.
    void mainWindowFits_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("sizing");
        QTest::addColumn<int>("mode");
        const QList<QPair<const char *, ApplicationOperationMode>> modes {
            { "configuration", AOM_Edit }, { "tuning", AOM_Rehearse }, { "show", AOM_Show } };
        QTest::addColumn<bool>("inPixels");
        // A screen given in pixels is taken only at the scales (from, to) its row names.
        const struct
        {
            QSize screen;
            WindowSizing sizing;
            const char *name;
            bool inPixels;
            qreal from;
            qreal to;
        } windows[] = {
            { QSize(1280, 800), WindowSizing::FillsScreen, "", false, 0, 0 },
            { QSize(1280, 800), WindowSizing::FirstStart, "_firststart", false, 0, 0 },
            { QSize(1280, 800), WindowSizing::Minimum, "_minimum", false, 0, 0 },
            { QSize(1920, 1080), WindowSizing::FillsScreen, "", false, 0, 0 },
            // A screen narrower than the views' design width (1024x768 at 100 %): the window
            // as wide as the screen, below its usual minimum.
            { QSize(1024, 768), WindowSizing::FillsScreen, "", false, 0, 0 },
            // The laptop's 1280 px themselves at a scale a little over 1 (a 100-dpi screen: 1229
            // units), narrower than the 1280 units of the rows above and wider than the minimum.
            { QSize(1280, 800), WindowSizing::FirstStart, "px_firststart", true, 1.01, 1.2 },
            // Laptops at 125 % (Xft.dpi 120): 1280x800 px give 1024x640 units, 1366x768 px
            // 1093x614 units.
            { QSize(1280, 800), WindowSizing::FillsScreen, "px", true, 1.25, 1.25 },
            { QSize(1366, 768), WindowSizing::FillsScreen, "px", true, 1.25, 1.25 },
        };
        const qreal scale = intendedScale();
        for (const auto &window : windows) {
            if (window.inPixels && (scale < window.from - 0.001 || scale > window.to + 0.001))
                continue;
            for (const auto &mode : modes)
                QTest::addRow("%dx%d%s_%s", window.screen.width(), window.screen.height(), window.name, mode.first)
                    << window.screen << int(window.sizing) << int(mode.second) << window.inPixels;
        }
    }
    void mainWindowFits()
    {
        QFETCH(QSize, screen);
        QFETCH(int, sizing);
        QFETCH(int, mode);
        QFETCH(bool, inPixels);
        // The screen's size in its pixels, its free area in the units the screen's device
        // pixel ratio gives, and the window on it.
        const QSize pixels = inPixels ? screen : screen * intendedScale();
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const QRect available(QPoint(), pixels / ratio);
        const QSize size = windowSize(available, WindowSizing(sizing));
        PopulatedWindow w(m_driver.get());
        CMainWindow *window = w.window.get();
        w.showAt(size, ApplicationOperationMode(mode));
        if (QTest::currentTestFailed())
            return;

        CViewSelectBar *bar = window->mainToolBar()->viewSelectBar();
        QVERIFY(bar && bar->count() > 1);
        CCentralWidget *central = window->getCentralWidget();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Each fault once, with the places it shows in.
        QStringList faults;
        QHash<QString, QStringList> places;
        auto check = [&](const QString &where) {
            QCoreApplication::sendPostedEvents(); // layouts settle
            QCoreApplication::processEvents();
            const QStringList found = toolBarFaults(window->mainToolBar()) + windowTextFaults(window) +
                geometryFaults(window) + headerFaults(window) + paintedHeaderFaults(window) +
                repaintedHeaderFaults(window) + headerLineFaults(window) + homeFaults(window);
            for (const QString &fault : found) {
                if (!places.contains(fault))
                    faults << fault;
                places[fault] << where;
            }
            if (!found.isEmpty() || savesEveryRender())
                save(window, QStringLiteral("window_%1_%2").arg(tag, where).replace(QLatin1Char(' '), QLatin1Char('_')));
        };
        for (int tab = 0; tab < bar->count(); ++tab) {
            const quint64 viewId = bar->ViewId(tab);
            const QString name = bar->tabText(tab);
            bar->setCurrentIndex(tab);
            QTRY_COMPARE_WITH_TIMEOUT(central->activeViewId(), viewId, 2000);
            QTRY_VERIFY_WITH_TIMEOUT(central->activeView() && central->activeView()->isVisible() &&
                                         central->activeView()->pos().x() >= 0 &&
                                         central->activeView()->geometry().right() < central->width(), 2000);
            const bool systemCheck =
                !central->activeView()->findChildren<Tabs::SystemCheckTabs::CSystemCheckSourceSelectionTab *>().isEmpty();
            if (systemCheck) {
                w.showRigSummaries(central->activeView());
                if (QTest::currentTestFailed())
                    return;
            }
            check(name);
            for (const auto &shown : tabsOf(central->activeView())) {
                shown.first->setCurrentTableId(shown.second);
                check(QStringLiteral("%1 table %2").arg(name).arg(int(shown.second)));
            }
            if (systemCheck)
                w.restoreOffline();
            // The service view's properties comparing the amplifiers picked in its list.
            if (central->activeView()->findChild<Tabs::PropertiesTab::CPropertiesTab *>()) {
                QAbstractScrollArea *table = w.compare(central->activeView(), 5);
                QVERIFY(table);
                check(name + QStringLiteral(" comparing amplifiers"));
                for (const QString &fault : editorFaults(table)) {
                    if (!places.contains(fault))
                        faults << fault;
                    places[fault] << name;
                }
            }
        }
        for (const QString &fault : qAsConst(faults))
            qWarning("%s (in %s)", qPrintable(fault), qPrintable(places.value(fault).join(QStringLiteral(", "))));
        // At its minimum size (and on a screen narrower than that) the window leaves the system
        // check list less than its columns need: the list scrolls across (every column reachable, its painted captions scrolled
        // with it), as a table does where its view is too narrow. Everything else stays whole.
        if (WindowSizing(sizing) == WindowSizing::Minimum ||
            size.width() < CMainWindow::boundedMinimumSize(QRect()).width()) {
            faults.erase(std::remove_if(faults.begin(), faults.end(), [](const QString &fault) {
                             return fault.startsWith(QLatin1String("system check list scrolls across")) ||
                                 (fault.startsWith(QLatin1String("painted header ")) &&
                                  fault.contains(QLatin1String(" outside its header ")));
                         }),
                         faults.end());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults in the window of %2x%3 at ratio %4, listed above")
                                                  .arg(faults.size()).arg(size.width()).arg(size.height()).arg(ratio)));
    }

    // The remote view in the editor as a first start opens it on this run's screen (no stored
    // dock sizes), and a first window larger than the screen shrunk to it: the Controls
    // palette shows its last row (Frame, Picture, logo) whole, no scrolling, and the
    // Properties dock below it keeps a usable height.
    void remotePaletteWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("shrunkFrom");
        QTest::addColumn<int>("sizing");
        const auto row = [](const char *name, QSize screen, QSize from, WindowSizing sizing) {
            QTest::newRow(name) << screen << from << int(sizing);
        };
        // The screens in units: 1280x800 and 1920x1080 pixels at 100 % and 150 %, a
        // 1280x800-pixel laptop at 125 %, a 1024x768 one.
        row("1280x800_firststart", QSize(1280, 800), QSize(), WindowSizing::FirstStart);
        row("1280x720_firststart", QSize(1280, 720), QSize(), WindowSizing::FirstStart);
        row("1024x640_firststart", QSize(1024, 640), QSize(), WindowSizing::FirstStart);
        row("1024x768_firststart", QSize(1024, 768), QSize(), WindowSizing::FirstStart);
        row("1280x800_shrunk", QSize(1280, 800), QSize(1920, 1080), WindowSizing::FillsScreen);
        row("1280x800_shrunk_minimum", QSize(1280, 800), QSize(2560, 1440), WindowSizing::Minimum);
    }
    void remotePaletteWhole()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, shrunkFrom);
        QFETCH(int, sizing);
        const QRect available(QPoint(), screen);
        const QSize size = windowSize(available, WindowSizing(sizing));
        PopulatedWindow w(m_driver.get());
        CMainWindow *window = w.window.get();
        window->resize(shrunkFrom.isEmpty() ? size : shrunkFrom);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        w.fixture().setOpMode(AOM_Edit);
        CViewSelectBar *bar = window->mainToolBar()->viewSelectBar();
        const int tab = bar->Index(w.remoteView());
        QVERIFY(tab >= 0);
        bar->setCurrentIndex(tab);
        QTRY_COMPARE_WITH_TIMEOUT(window->getCentralWidget()->activeViewId(), w.remoteView(), 2000);
        CCollapsibleDock *controls = window->controlDock();
        CCollapsibleDock *properties = window->propertiesDock();
        QTRY_VERIFY_WITH_TIMEOUT(controls->isVisible() && properties->isVisible(), 2000);
        // The first start's share of the Properties dock holds for a moment, then the docks
        // keep the sizes it gave them.
        const int forced = window->height() * 4 / 10;
        QTRY_VERIFY_WITH_TIMEOUT(properties->widget()->minimumHeight() < forced, 2000);
        if (!shrunkFrom.isEmpty()) {
            window->resize(size);
            QTRY_COMPARE_WITH_TIMEOUT(window->size(), size, 2000);
        }
        QCoreApplication::sendPostedEvents(); // layouts settle
        QCoreApplication::processEvents();
        auto *area = qobject_cast<Views::RemoteView::Dock::CControlItemArea *>(controls->widget());
        QVERIFY(area && area->controlsDock());
        QStringList faults;
        for (const auto type : { quorvel::Gui::RCT_Frame, quorvel::Gui::RCT_Picture, quorvel::Gui::RCT_Logo }) {
            QWidget *button = area->controlsDock()->button(type);
            QVERIFY(button);
            const QRect shown = button->visibleRegion().boundingRect();
            if (!button->isVisible() || shown != button->rect() || button->height() < button->sizeHint().height())
                faults << QStringLiteral("palette button \"%1\" shows %2 of its %3 px (wants %4)")
                              .arg(static_cast<QAbstractButton *>(button)->text())
                              .arg(shown.height()).arg(button->height()).arg(button->sizeHint().height());
        }
        constexpr int usable = 150;
        if (properties->widget()->height() < usable)
            faults << QStringLiteral("Properties dock %1 high (below %2)").arg(properties->widget()->height()).arg(usable);
        if (!faults.isEmpty() || savesEveryRender())
            save(window, QStringLiteral("palette_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("window %1x%2 at ratio %3: %4")
                                                  .arg(size.width()).arg(size.height())
                                                  .arg(window->devicePixelRatioF())
                                                  .arg(faults.join(QStringLiteral("; ")))));
    }

    // Service > Properties on a 1024x768 screen: one compared amplifier's column takes what
    // the other columns leave, so that nothing scrolls across and every cell editor's step
    // buttons are in view, none under the vertical scroll bar; five amplifiers scroll across,
    // each editor whole in view once scrolled to.
    void servicePropertiesFit_data()
    {
        QTest::addColumn<int>("amplifiers");
        QTest::newRow("1024x768_one") << 1;
        QTest::newRow("1024x768_five") << 5;
    }
    void servicePropertiesFit()
    {
        QFETCH(int, amplifiers);
        PopulatedWindow w(m_driver.get());
        w.showAt(QSize(1024, 768), AOM_Edit);
        w.activate(quint64(DataModel::VT_ServiceView));
        if (QTest::currentTestFailed())
            return;
        QWidget *view = w.window->getCentralWidget()->activeView();
        auto *table = w.compare(view, amplifiers);
        QVERIFY(table);
        QCoreApplication::sendPostedEvents(); // the columns' widths settle
        QCoreApplication::processEvents();
        QStringList faults;
        if (amplifiers == 1) {
            const QScrollBar *across = table->horizontalScrollBar();
            if (across->maximum() > across->minimum())
                faults << QStringLiteral("comparison scrolls across by %1 px").arg(across->maximum() - across->minimum());
            QWidget *viewport = table->viewport();
            for (QWidget *editor : viewport->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (editor->isVisibleTo(viewport) && editor->geometry().bottom() < viewport->height() &&
                    editor->geometry().right() >= viewport->width())
                    faults << QStringLiteral("comparison cell editor at %1 to %2 past the viewport's %3 px")
                                  .arg(editor->x()).arg(editor->geometry().right()).arg(viewport->width());
            }
        }
        faults += editorFaults(table);
        faults.removeDuplicates();
        if (!faults.isEmpty() || savesEveryRender())
            save(w.window.get(), QStringLiteral("service_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Edit amps with a Mirra or a Tovan picked, in windows of 1024 and 1280 units at this
    // run's scale: the painted mode buttons (and every other text of the overlay) whole.
    void editAmpsFits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("model");
        using T = quorvel::CoreLib::DeviceType;
        for (const QSize size : { QSize(1024, 768), QSize(1280, 800) })
            for (const auto &model : { std::make_pair("mirra", T::Mirra), std::make_pair("tovan", T::Tovan) })
                QTest::addRow("%dx%d_%s", size.width(), size.height(), model.first) << size << int(model.second);
    }
    void editAmpsFits()
    {
        QFETCH(QSize, size);
        QFETCH(int, model);
        PopulatedWindow w(m_driver.get());
        w.showAt(size, AOM_Edit);
        w.activate(w.devicesView());
        if (QTest::currentTestFailed())
            return;
        auto *view = qobject_cast<CDeviceManagerView *>(w.window->getCentralWidget()->activeView());
        QVERIFY(view);
        const quint16 device = w.amplifier(quorvel::CoreLib::DeviceType(model));
        QVERIFY(device);
        // Picked in the list, as the user does before Edit amps.
        view->deviceArea()->setCurrentTableId(TID_AmplifiersInProject);
        view->deviceArea()->inProjectList()->setSelectedItems({ QString::number(device) }, TID_AmplifiersInProject);
        using Page = Tabs::DevicesTabs::ADevicePropertiesPage;
        QStringList faults;
        ModalDriver driver;
        driver.act([&](QWidget *modal) {
            QCoreApplication::sendPostedEvents(); // layouts settle
            QCoreApplication::processEvents();
            faults = windowTextFaults(modal);
            if (!faults.isEmpty() || savesEveryRender())
                save(modal, QStringLiteral("editamps_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        }).when([](QWidget *modal) {
            auto *dialog = qobject_cast<CDeviceEditDialog *>(modal);
            if (dialog == nullptr || !dialog->content()->isVisible())
                return QStringLiteral("shows no areas");
            for (auto *page : dialog->findChildren<Page *>())
                if (page->isVisible() && page->slotItem(Page::FN_OutputABDual))
                    return QString();
            return QStringLiteral("shows no properties page with mode buttons");
        });
        driver.press(QStringLiteral("Edit amps")); // unchecked: the editing ends, nothing changed
        QAbstractButton *edit = ModalDriver::button(view, QStringLiteral("Edit amps"));
        QVERIFY(edit);
        // The overlay ignores a reject: one that never gets ready is ended all the same.
        QTimer::singleShot(12000, view, [view] {
            if (CDeviceEditDialog *dialog = view->deviceEditDialog())
                dialog->accept();
        });
        edit->click();
        QVERIFY2(driver.done(), qPrintable(driver.faults.join(QLatin1Char('\n'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The toolkit's print dialog (the calibration report's) in the application's style, as the
    // system check opens it.
    void printDialogFits()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        Tabs::SystemCheckTabs::CSystemCheckSpeakerSelectionTab::fitPrintDialog(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::sendPostedEvents(); // layouts settle
        QCoreApplication::processEvents();
        // Its buttons' texts whole ("Pr…" and "Option…" before), and the printer box's
        // ("Print to File (PDF" before, cut by the box's arrow).
        QStringList faults;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->isVisible())
                faults += widgetTextFaults(button);
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            if (!box->isVisible())
                continue;
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                faults += widgetTextFaults(box);
            }
        }
        if (!faults.isEmpty() || savesEveryRender())
            save(&dialog, QStringLiteral("printdialog"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

TESK_GUI_TEST_MAIN(TestViewLayout)
#include "tst_viewlayout.moc"
