// Screenshots of styled widgets in both colour modes, compared with the golden images.
#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "CStyleOptionButton.h"
#include "GuiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Four push buttons drawn by the style: plain, pressed with colour 3, disabled, loading arrows.
QImage pushButtons(CQuorvelStyle *style)
{
    const QSize button(100, 30);
    return renderWith(
        { 4 * 110 + 10, 50 }, QApplication::palette().color(QPalette::Window), [&](QPainter &p) {
            p.setFont(style->font(1));
            for (int i = 0; i < 4; ++i) {
                CStyleOptionButton option;
                option.palette = QApplication::palette();
                option.fontMetrics = QFontMetrics(style->font(1));
                option.state = QStyle::State_Enabled | QStyle::State_Raised;
                option.rect = QRect(QPoint(0, 0), button);
                option.text = QStringLiteral("Button");
                switch (i) {
                case 1:
                    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
                    option.colorIndex = 3;
                    option.text = QStringLiteral("Pressed");
                    break;
                case 2:
                    option.state = QStyle::State_None;
                    option.text = QStringLiteral("Disabled");
                    break;
                case 3:
                    option.loadingArrowVisible = 1;
                    option.loadingArrowAngle = 30;
                    option.loadingArrowCount = 2;
                    option.loadingArrowPosition = CStyleOptionButton::LoadingArrowTrailing;
                    option.text = QStringLiteral("Load");
                    break;
                }
                p.save();
                p.translate(10 + i * 110, 10); // buttons are painted at the origin
                style->drawControl(QStyle::CE_PushButton, &option, &p);
                p.restore();
            }
        });
}

// Push buttons and a check box as widgets, painted through the toolkit's own options.
QImage widgetButtons()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    auto *disabled = new QPushButton(QStringLiteral("Cancel"));
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    auto *check = new QCheckBox(QStringLiteral("Check"));
    check->setChecked(true);
    layout->addWidget(check);
    row.resize(row.sizeHint());
    layout->activate();
    return renderWidget(&row);
}

QImage radioGroup()
{
    QWidget group;
    auto *layout = new QHBoxLayout(&group);
    layout->setContentsMargins(8, 8, 8, 8);
    const QStringList names { QStringLiteral("Left"), QStringLiteral("Middle"),
                              QStringLiteral("Right") };
    for (const QString &name : names)
        layout->addWidget(new QRadioButton(name));
    static_cast<QRadioButton *>(layout->itemAt(1)->widget())->setChecked(true);
    group.resize(330, 44);
    group.ensurePolished();
    for (QObject *child : group.children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->ensurePolished();
    layout->activate();
    return renderWidget(&group);
}

QImage spinBox()
{
    QSpinBox spin;
    spin.setRange(0, 10);
    spin.setValue(10); // at its maximum: flat plus
    spin.resize(120, 26);
    return renderWidget(&spin);
}

QImage comboBox()
{
    QComboBox combo;
    combo.addItems({ QStringLiteral("Channel A"), QStringLiteral("Channel B") });
    combo.resize(160, 26);
    return renderWidget(&combo);
}

QImage tabBar()
{
    QTabBar bar;
    bar.addTab(QStringLiteral("Devices"));
    bar.addTab(QStringLiteral("Groups"));
    bar.addTab(QStringLiteral("Views"));
    bar.setCurrentIndex(1);
    bar.resize(bar.sizeHint());
    return renderWidget(&bar);
}

QImage menuBarWithMenu()
{
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Edit"));
    file->addSection(QStringLiteral("Project"));
    file->addAction(QStringLiteral("&Save\tCtrl+S"));
    file->addAction(QStringLiteral("Close"))->setEnabled(false);
    window.setCentralWidget(new QWidget);
    window.resize(320, 240);
    window.ensurePolished();
    window.menuBar()->ensurePolished();
    QImage image = renderWidget(&window);

    file->ensurePolished();
    file->resize(file->sizeHint());
    const QImage menu = renderWidget(file);
    const QRect item = window.menuBar()->actionGeometry(file->menuAction());
    QPainter p(&image);
    p.drawImage(window.menuBar()->mapTo(&window, item.bottomLeft() + QPoint(0, 1)), menu);
    return image;
}

} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void widgets_data()
    {
        addScreenshotRows({ "pushbuttons", "widgetbuttons", "radiogroup", "spinbox", "combobox",
                            "tabbar", "menubar" });
    }
    void widgets()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        auto colorMode = static_cast<CQuorvelStyle::ColorMode>(mode);
        CQuorvelStyle *style = installStyle(colorMode);
        QImage image;
        if (widget == QLatin1String("pushbuttons"))
            image = pushButtons(style);
        else if (widget == QLatin1String("widgetbuttons"))
            image = widgetButtons();
        else if (widget == QLatin1String("radiogroup"))
            image = radioGroup();
        else if (widget == QLatin1String("spinbox"))
            image = spinBox();
        else if (widget == QLatin1String("combobox"))
            image = comboBox();
        else if (widget == QLatin1String("tabbar"))
            image = tabBar();
        else
            image = menuBarWithMenu();
        PENVIK_COMPARE_GOLDEN(image, widget + QLatin1Char('_') + colorModeName(colorMode));
    }

    // Push buttons and check boxes at their size hints show their whole labels, the loading
    // arrows included; also run at other font resolutions and device pixel ratios (see the
    // CMake file).
    void buttonTextsFit()
    {
        installStyle(CQuorvelStyle::CM_Night);
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        layout->addWidget(new CPushButton(QStringLiteral("Scan interfaces"), -1));
        auto *loading = new CPushButton(QStringLiteral("Scan interfaces"), -1);
        loading->setLoadingArrowVisible(true);
        layout->addWidget(loading);
        auto *leading = new CPushButton(QStringLiteral("Scan devices"), 3);
        leading->setLoadingArrowPosition(CStyleOptionButton::LoadingArrowLeading);
        leading->setLoadingArrowVisible(true);
        leading->setChecked(true);
        layout->addWidget(leading);
        auto *disabled = new CPushButton(QStringLiteral("Disconnect"), -1);
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        layout->addWidget(new QPushButton(QStringLiteral("Cancel")));
        layout->addWidget(new QCheckBox(QStringLiteral("Limiter")));
        row.resize(row.sizeHint());
        layout->activate();
        QStringList texts;
        const QStringList faults = widgetTextFaults(&row, &texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const char *label : { "Scan interfaces", "Scan devices", "Disconnect", "Cancel",
                                   "Limiter" })
            QVERIFY2(texts.contains(QLatin1String(label)), label);
        QCOMPARE(texts.count(QStringLiteral("Scan interfaces")), 2);
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
