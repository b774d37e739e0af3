// The application style's core: image paths, toolkit palette, own colours, polish, metrics,
// hints, warnings, installation, the compiled-in images and the images shown at the screen's
// pixel ratio.
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"
#include "PenvikVersion.h"

#include "Graphics/Items/graphicsLogo.h"
#include "Graphics/Items/graphicsPicture.h"
#include "Graphics/Items/plainItemRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QToolBar>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
namespace Items = quorvel::Gui::Graphics::Items;

namespace {

enum ImageSource { StyleArrow, StateIcon, EqIcon, Logo, DefaultPicture, SpeakerIcon, CircleIcon };

constexpr QRgb c(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

struct RoleRow
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb night, day;
};
const RoleRow roles[] = {
    { QPalette::Active, QPalette::Window, c(27, 27, 27), c(250, 250, 250) },
    { QPalette::Inactive, QPalette::WindowText, c(238, 238, 238), c(0, 0, 0) },
    { QPalette::Active, QPalette::AlternateBase, c(27, 27, 27), c(102, 102, 102) },
    { QPalette::Active, QPalette::Base, c(27, 27, 27), c(250, 250, 250) },
    { QPalette::Active, QPalette::Shadow, c(49, 49, 49), c(102, 102, 102) },
    { QPalette::Active, QPalette::ButtonText, c(255, 255, 255), c(0, 0, 0) },
    { QPalette::Active, QPalette::HighlightedText, c(255, 255, 255), c(0, 0, 0) },
    { QPalette::Active, QPalette::Dark, c(67, 67, 67), c(255, 255, 255) },
    { QPalette::Active, QPalette::Mid, c(83, 83, 83), c(230, 230, 230) },
    { QPalette::Inactive, QPalette::Button, c(125, 125, 125), c(213, 213, 213) },
    { QPalette::Active, QPalette::Midlight, c(170, 170, 170), c(166, 166, 166) },
    { QPalette::Active, QPalette::Light, c(201, 201, 201), c(0, 0, 0) },
    { QPalette::Active, QPalette::Text, c(238, 238, 238), c(0, 0, 0) },
    { QPalette::Active, QPalette::Highlight, c(115, 140, 155), c(255, 217, 115) },
    { QPalette::Disabled, QPalette::ButtonText, c(125, 125, 125), c(205, 205, 205) },
    { QPalette::Disabled, QPalette::Text, c(125, 125, 125), c(205, 205, 205) },
    { QPalette::Disabled, QPalette::WindowText, c(125, 125, 125), c(205, 205, 205) },
    { QPalette::Disabled, QPalette::Button, c(67, 67, 67), c(167, 167, 167) },
    { QPalette::Disabled, QPalette::Base, c(67, 67, 67), c(167, 167, 167) },
    { QPalette::Disabled, QPalette::Highlight, c(67, 67, 67), c(167, 167, 167) },
    { QPalette::Disabled, QPalette::Window, c(27, 27, 27), c(250, 250, 250) },
    { QPalette::Active, QPalette::Link, c(238, 238, 238), c(0, 0, 0) },
    { QPalette::Active, QPalette::LinkVisited, c(238, 238, 238), c(0, 0, 0) },
};

QStringList imageNames()
{
    return { QStringLiteral("arrowUp.png"),
             QStringLiteral("arrowDown.png"),
             QStringLiteral("arrowLeft.png"),
             QStringLiteral("arrowRight.png"),
             QStringLiteral("arrow_disabled_up.png"),
             QStringLiteral("arrow_disabled_down.png"),
             QStringLiteral("arrow_disabled_left.png"),
             QStringLiteral("arrow_disabled_right.png"),
             QStringLiteral("treeClosed_12x12.png"),
             QStringLiteral("treeOpened_12x12.png") };
}

} // namespace

class TestStyleCore : public QObject
{
    Q_OBJECT
private slots:
    void libraryVersion()
    {
        int major = 0, minor = 0, bugfix = 0;
        libVersion(major, minor, bugfix);
        QCOMPARE(major, 12);
        QCOMPARE(minor, 2);
        QCOMPARE(bugfix, 1);
        QCOMPARE(CQuorvelStyle::GetVersion(), quint32(0x01000000));
        int build = -1;
        CQuorvelStyle::GetVersion2(major, minor, build);
        QCOMPARE(major, 1);
        QCOMPARE(minor, 0);
        QCOMPARE(build, 0);
    }

    void resourcePath_data()
    {
        QTest::addColumn<int>("styleMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString up = QStringLiteral(":/quorvel/elements/images/arrowUp.png");
        const QString upDay = QStringLiteral(":/quorvel/elements/images/arrowUp_day.png");
        const QString twice = QStringLiteral("a.png/b.png");
        const QString noPng = QStringLiteral(":/quorvel/elements/images/arrowUp.svg");
        QTest::newRow("day") << 1 << 2 << up << upDay;
        QTest::newRow("night") << 2 << 1 << up << up;
        QTest::newRow("current night") << 1 << 0 << up << up;
        QTest::newRow("current day") << 2 << 0 << up << upDay;
        QTest::newRow("first .png only") << 1 << 2 << twice << QStringLiteral("a_day.png/b.png");
        for (int mode : { 0, 1, 2 })
            QTest::newRow(qPrintable(QStringLiteral("no png %1").arg(mode)))
                << 2 << mode << noPng << noPng;
    }
    void resourcePath()
    {
        QFETCH(int, styleMode);
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        CQuorvelStyle style(static_cast<CQuorvelStyle::ColorMode>(styleMode));
        QCOMPARE(CQuorvelStyle::resourcePath(path, static_cast<CQuorvelStyle::ColorMode>(mode)),
                 expected);
    }

    void toolkitPalette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("night") << true;
        QTest::newRow("day") << false;
    }
    void toolkitPalette()
    {
        QFETCH(bool, dark);
        QPalette palette(Qt::red);
        CQuorvelStyle::InitQPalette(palette, dark);
        for (const RoleRow &row : roles) {
            const QBrush brush = palette.brush(row.group, row.role);
            QCOMPARE(brush.style(), Qt::SolidPattern);
            QCOMPARE(brush.color(), QColor::fromRgba(dark ? row.night : row.day));
        }
        // Roles not named keep the (125,125,125) palette's values.
        QCOMPARE(palette.color(QPalette::Active, QPalette::BrightText),
                 QPalette(QColor(125, 125, 125)).color(QPalette::Active, QPalette::BrightText));
    }

    void ownColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("night") << true;
        QTest::newRow("day") << false;
    }
    void ownColours()
    {
        QFETCH(bool, dark);
        CQuorvelStyle style;
        QPalette palette;
        style.initPalette(palette, dark);
        auto pick = [dark](QRgb n, QRgb d) {
            return QColor::fromRgba(dark ? n : d);
        };
        QCOMPARE(style.attentionBrush(CQuorvelStyle::CL_Level0).color(),
                 pick(c(219, 123, 124), c(249, 181, 37)));
        QCOMPARE(style.attentionBrush(CQuorvelStyle::CL_Level1).color(), QColor(210, 90, 91));
        QCOMPARE(style.attentionBrush(CQuorvelStyle::CL_Level2).color(), QColor(132, 36, 36));
        QCOMPARE(style.buttonOnColor(), pick(c(28, 122, 166), c(249, 181, 37)));
        QCOMPARE(style.colorErrorText(), QColor(219, 123, 124));
        QCOMPARE(style.colorOutline(), pick(c(125, 125, 125), c(102, 102, 102)));
        QCOMPARE(style.progressChunkBrush().color(), pick(c(102, 141, 5), c(255, 217, 115)));
        QCOMPARE(style.colorSystemCheckMinMax(), QColor(170, 135, 222));
        QCOMPARE(style.colorSystemCheckTolerance(), QColor(55, 200, 55));
        QCOMPARE(style.superHighlight(), QBrush(QColor(90, 145, 175)));
        QCOMPARE(style.property("superHighlight").value<QBrush>(), QBrush(QColor(90, 145, 175)));
        QCOMPARE(style.textOutlineColor(), QColor(0, 0, 0, 25));
        QCOMPARE(style.disabledVeilAlpha(), 70);
    }

    void attentionBrushOutsideTheLevels_data() { addOutsideTheNamesRows("level", { 3, 4 }); }
    void attentionBrushOutsideTheLevels()
    {
        QFETCH(int, level);
        CQuorvelStyle style;
        MessageCapture capture;
        QCOMPARE(style.attentionBrush(CQuorvelStyle::ColorLevel(level)), QBrush());
        QCOMPARE(capture.texts(),
                 QStringList { QStringLiteral("Invalid ColorLevel %1 in attentionBrush").arg(level) });
    }

    void polishPaletteFollowsTheMode()
    {
        CQuorvelStyle style(CQuorvelStyle::CM_Day);
        QPalette palette;
        style.polish(palette);
        QCOMPARE(palette.color(QPalette::Window), QColor(250, 250, 250));
        style.setColorMode(CQuorvelStyle::CM_Current);
        QPalette untouched(Qt::red);
        style.polish(untouched);
        QCOMPARE(untouched.color(QPalette::Window), QPalette(Qt::red).color(QPalette::Window));
        style.setColorMode(CQuorvelStyle::CM_Night);
    }

    void installingRepaintsTheApplication()
    {
        installStyle(CQuorvelStyle::CM_Day);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(250, 250, 250));
        installStyle(CQuorvelStyle::CM_Night);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(27, 27, 27));
        QCOMPARE(QApplication::font().pixelSize(), 12);
    }

    void polishButtonsAndBoxes()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QWidget parent;
        auto *button = new QPushButton(QStringLiteral("x"), &parent);
        button->setMinimumSize(10, 10);
        QVERIFY(!button->testAttribute(Qt::WA_Hover));
        style->polish(button);
        QCOMPARE(button->minimumSize(), QSize(24, 24));
        QVERIFY(button->testAttribute(Qt::WA_Hover));
        QCOMPARE(button->font().pixelSize(), 12);
        QCOMPARE(button->palette().color(QPalette::Button), QColor(125, 125, 125));
        style->unpolish(button);
        QVERIFY(!button->testAttribute(Qt::WA_Hover));

        QSpinBox spin;
        spin.setMinimumSize(30, 30);
        style->polish(&spin);
        QCOMPARE(spin.minimumSize(), QSize(50, 30));
        QComboBox combo;
        combo.setMinimumSize(5, 40);
        style->polish(&combo);
        QCOMPARE(combo.minimumSize(), QSize(24, 40));

        // A widget that is not a button, combo box or spin box is left alone by unpolish.
        QWidget plain;
        plain.setAttribute(Qt::WA_Hover, true);
        style->unpolish(&plain);
        QVERIFY(plain.testAttribute(Qt::WA_Hover));
    }

    void polishRadioButtonLayout()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Night);
        QWidget parent;
        auto *outer = new QHBoxLayout(&parent);
        auto *inner = new QHBoxLayout;
        outer->setSpacing(5);
        inner->setSpacing(6);
        outer->addLayout(inner);
        auto *radio = new QRadioButton(QStringLiteral("a"));
        inner->addWidget(radio);
        style->polish(radio);
        QCOMPARE(inner->spacing(), 0);
        QCOMPARE(outer->spacing(), 5);
        QCOMPARE(radio->font().pixelSize(), 12);
        QVERIFY(radio->minimumSize().width() >= 24 && radio->minimumSize().height() >= 24);
    }

    void polishViewsMenusToolBars()
    {
        CQuorvelStyle *style = installStyle(CQuorvelStyle::CM_Day);
        QMenu menu;
        style->polish(&menu);
        QCOMPARE(menu.backgroundRole(), QPalette::Mid);
        QCOMPARE(menu.palette().color(QPalette::Window), QColor(230, 230, 230));
        QCOMPARE(menu.font().pixelSize(), 12);
        QVERIFY(!menu.separatorsCollapsible());

        QListView view;
        style->polish(&view);
        QCOMPARE(view.backgroundRole(), QPalette::Mid);
        QCOMPARE(view.palette().color(QPalette::Disabled, QPalette::Base), QColor(230, 230, 230));
        QCOMPARE(view.palette().color(QPalette::Window), QColor(230, 230, 230));

        QToolBar bar;
        style->polish(&bar);
        QCOMPARE(bar.backgroundRole(), QPalette::Mid);
        installStyle(CQuorvelStyle::CM_Night);
    }

    void pixelMetrics_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("value");
        const struct
        {
            QStyle::PixelMetric m;
            int v;
        } rows[] = {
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
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 3), 24 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 4), 24 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 5), 36 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 6), 32 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 7), 8 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 8), 28 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 9), 20 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 10), 32 },
            { QStyle::PixelMetric(QStyle::PM_CustomBase + 11), 29 },
        };
        for (const auto &row : rows)
            QTest::newRow(qPrintable(QString::number(uint(row.m), 16))) << int(row.m) << row.v;
    }
    void pixelMetrics()
    {
        QFETCH(int, metric);
        QFETCH(int, value);
        CQuorvelStyle style;
        QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric)), value);
    }

    void metricsDependingOnOptionOrWidget()
    {
        CQuorvelStyle style;
        QWidget bar;
        QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &bar), 5);
        bar.setProperty("ToolBVer", 1);
        QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &bar), 0);
        bar.setProperty("ToolBVer", 0);
        QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &bar), 5);

        QStyleOption option;
        option.fontMetrics = QFontMetrics(style.font(2));
        QCOMPARE(style.pixelMetric(CQuorvelStyle::PM_LoadingArrowHeight, &option),
                 option.fontMetrics.height());
        QCOMPARE(style.pixelMetric(CQuorvelStyle::PM_LoadingArrowWidth, &option),
                 option.fontMetrics.height());
        // Unlisted metrics come from the common style.
        QCommonStyle common;
        QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent),
                 common.pixelMetric(QStyle::PM_ScrollBarExtent));
    }

    void styleHints_data()
    {
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("value");
        QTest::newRow("menu active and disabled")
            << int(QStyle::SH_Menu_AllowActiveAndDisabled) << 0;
        QTest::newRow("underline shortcut") << int(QStyle::SH_UnderlineShortcut) << 0;
        QTest::newRow("alt key") << int(QStyle::SH_MenuBar_AltKeyNavigation) << 1;
        QTest::newRow("menu tracking") << int(QStyle::SH_Menu_MouseTracking) << 1;
        QTest::newRow("menu bar tracking") << int(QStyle::SH_MenuBar_MouseTracking) << 1;
        QTest::newRow("decoration selected")
            << int(QStyle::SH_ItemView_ShowDecorationSelected) << 1;
        QTest::newRow("sections") << int(QStyle::SH_Menu_SupportsSections) << 1;
        QTest::newRow("elide") << int(QStyle::SH_TabBar_ElideMode) << int(Qt::ElideNone);
        QTest::newRow("grid without option") << int(QStyle::SH_Table_GridLineColor) << -1;
    }
    void styleHints()
    {
        QFETCH(int, hint);
        QFETCH(int, value);
        CQuorvelStyle style;
        QCOMPARE(style.styleHint(QStyle::StyleHint(hint)), value);
    }

    void gridColourFromTheOption()
    {
        CQuorvelStyle style;
        QStyleOption option;
        option.palette.setColor(QPalette::Shadow, QColor(49, 49, 49));
        QCOMPARE(uint(style.styleHint(QStyle::SH_Table_GridLineColor, &option)),
                 QColor(49, 49, 49).rgb());
    }

    void scrollBarFirstLastWarnOnce()
    {
        CQuorvelStyle style;
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QStyleOptionSlider option;
        option.rect = image.rect();
        MessageCapture capture;
        style.drawControl(QStyle::CE_ScrollBarFirst, &option, &p);
        style.drawControl(QStyle::CE_ScrollBarLast, &option, &p);
        CQuorvelStyle other;
        other.drawControl(QStyle::CE_ScrollBarFirst, &option, &p);
        QCOMPARE(
            capture.texts(),
            QStringList { QStringLiteral("drawControl with Controlelement CE_ScrollBarFirst and "
                                         "CE_ScrollBarLast not supported by CQuorvelStyle!") });
        p.end();
        QCOMPARE(image.pixel(5, 5), qRgba(0, 0, 0, 0));
    }

    void images_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const QString &name : imageNames()) {
            const QSize size = name.startsWith(QLatin1String("tree")) ? QSize(12, 12) : QSize(9, 9);
            for (auto mode : { CQuorvelStyle::CM_Night, CQuorvelStyle::CM_Day }) {
                const QString path = CQuorvelStyle::resourcePath(
                    QStringLiteral(":/quorvel/elements/images/") + name, mode);
                QTest::newRow(qPrintable(path)) << path << size;
            }
        }
    }
    void images()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        // Drawn, not empty.
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(painted);
    }

    // Every generated image has an "@2x" variant of twice the pixels, which Qt's icons pick on
    // screens of pixel ratio 2; curves in it are antialiased at that resolution.
    void imagesAtPixelRatioTwo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("curved");
        QTest::newRow("arrow") << QStringLiteral(":/quorvel/elements/images/arrowUp.png") << false;
        QTest::newRow("mute") << QStringLiteral(":/quorvel/icons/images/ic_device_mute_normal.png")
                              << true;
        QTest::newRow("details")
            << QStringLiteral(":/quorvel/icons/images/ic_circle_detail_14x14_day.png") << true;
        QTest::newRow("peq") << QStringLiteral(":/quorvel/icons/images/ic_PEQ_47x12.png") << true;
    }
    void imagesAtPixelRatioTwo()
    {
        QFETCH(QString, path);
        QFETCH(bool, curved);
        QString doubledPath = path;
        doubledPath.insert(path.lastIndexOf(QLatin1String(".png")), QLatin1String("@2x"));
        const QImage single(path);
        const QImage doubled(doubledPath);
        QVERIFY2(!doubled.isNull(), qPrintable(doubledPath));
        QCOMPARE(doubled.size(), single.size() * 2);
        QCOMPARE(doubled.devicePixelRatio(), 2.0);
        int partial = 0;
        for (int y = 0; y < doubled.height(); ++y)
            for (int x = 0; x < doubled.width(); ++x)
                partial += qAlpha(doubled.pixel(x, y)) % 255 ? 1 : 0;
        QCOMPARE(partial > 0, curved);
    }

    // Every image the library shows comes at the screen's pixel ratio (run at ratios 1 and 2,
    // see the CMake file) with the same size in layout pixels: generated "@2x" files where the
    // generator made them, drawn icons drawn at the ratio.
    void screenImages_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("curved"); // antialiased edges, finer at ratio 2
        QTest::newRow("style arrow") << int(StyleArrow) << QSize(9, 9) << false;
        QTest::newRow("state icon") << int(StateIcon) << QSize(15, 15) << true;
        QTest::newRow("EQ icon") << int(EqIcon) << QSize(47, 12) << true;
        QTest::newRow("logo") << int(Logo) << QSize(94, 94) << true;
        QTest::newRow("default picture") << int(DefaultPicture) << QSize(16, 14) << true;
        QTest::newRow("speaker icon") << int(SpeakerIcon) << QSize(15, 13) << true;
        QTest::newRow("circle icon") << int(CircleIcon) << QSize(16, 16) << true;
    }
    void screenImages()
    {
        QFETCH(int, source);
        QFETCH(QSize, size);
        QFETCH(bool, curved);
        const qreal ratio = qApp->devicePixelRatio() > 1.0 ? 2.0 : 1.0;
        QPixmap pixmap;
        switch (source) {
        case StyleArrow:
            pixmap = QPixmap::fromImage(
                CQuorvelStyle::screenImage(QStringLiteral(":/quorvel/elements/images/arrowUp.png")));
            break;
        case StateIcon:
            pixmap = QPixmap::fromImage(CQuorvelStyle::screenImage(
                QStringLiteral(":/quorvel/icons/images/ic_status_information_15x15.png")));
            break;
        case EqIcon:
            pixmap = QIcon(QStringLiteral(":/quorvel/icons/images/ic_PEQ_47x12.png")).pixmap(size);
            break;
        case Logo:
            pixmap = Items::CGraphicsLogo(1).pixmap();
            break;
        case DefaultPicture:
            pixmap = Items::CGraphicsPicture(1).pixmap();
            break;
        case SpeakerIcon:
        case CircleIcon:
            QVERIFY(CQuorvelStyle::drawButtonIcon(
                pixmap, source == SpeakerIcon ? CQuorvelStyle::BI_Speaker : CQuorvelStyle::BI_Circle,
                QBrush(Qt::red)));
            break;
        }
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(Items::ItemRules::layoutSize(pixmap), QSizeF(size));
        // Drawn with the doubled pixels, not scaled up: each 2x2 block of an image scaled up is
        // one colour, while the antialiased edges of one drawn at the ratio are not.
        if (ratio > 1.0 && curved) {
            const QImage image = pixmap.toImage();
            bool finer = false;
            for (int y = 0; y + 1 < image.height() && !finer; y += 2)
                for (int x = 0; x + 1 < image.width() && !finer; x += 2)
                    finer = image.pixel(x, y) != image.pixel(x + 1, y) ||
                        image.pixel(x, y) != image.pixel(x, y + 1);
            QVERIFY(finer);
        }
    }
    void missingScreenImage()
    {
        QVERIFY(CQuorvelStyle::screenImage(QStringLiteral(":/quorvel/none.png")).isNull());
    }

    void imagesInTheModesColours()
    {
        const QImage night(QStringLiteral(":/quorvel/elements/images/arrowUp.png"));
        const QImage day(QStringLiteral(":/quorvel/elements/images/arrowUp_day.png"));
        const QImage disabled(QStringLiteral(":/quorvel/elements/images/arrow_disabled_up.png"));
        QCOMPARE(night.pixelColor(4, 2), QColor(238, 238, 238));
        QCOMPARE(day.pixelColor(4, 2), QColor(0, 0, 0));
        QCOMPARE(disabled.pixelColor(4, 6), QColor(125, 125, 125));
        QCOMPARE(night.pixelColor(4, 0).alpha(), 0);
        // Both spellings of the resource path resolve.
        QVERIFY(!QImage(QStringLiteral(":quorvel/elements/images/arrowUp.png")).isNull());
    }
};

PENVIK_GUI_TEST_MAIN(TestStyleCore)
#include "tst_stylecore.moc"
