// Golden screenshots of the view framework in both colour modes: the header of a remote view
// in Tuning online with the edit button unchecked and checked, and a tab area holding a
// stacker of two contents with their bars; and no text of them elided or cut.
#include "GuiTestSupport.h"
#include "TeskGuiTest.h"
#include "ViewTestSupport.h"

#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/CViewHeader.h"
#include "DataModel/view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// The header of a remote view named "Stage left" in Tuning, online.
std::unique_ptr<QWidget> remoteHeader(bool editing)
{
    auto host = std::make_unique<QWidget>();
    host->setProperty("viewType", int(DataModel::VT_RemoteView));
    auto *header = new CViewHeader(host.get());
    auto *layout = new QHBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    header->setEditButtonCreate(true);
    header->setDisplayName(QStringLiteral("Stage left"));
    header->setAdditionalInformation(QStringLiteral("Tuning"));
    header->onAppOnlineModeChanged(AOOM_Online, AOOM_Online);
    header->onAppOpModeChanged(AOM_Rehearse, AOM_Rehearse);
    host->resize(360, 28);
    host->show();
    if (editing)
        header->editButton()->click();
    return host;
}

// A tab area with one tab: a stacker of two contents, each with its bar above a list.
std::unique_ptr<QWidget> stackerArea()
{
    auto area = std::make_unique<ForwardingTabArea>();
    QList<ATabWidgetContent *> contents;
    for (const char *name : { "Snapshots", "System settings" }) {
        auto *content = new RecordingTabContent(QString::fromLatin1(name), { TableId(38) });
        auto *label = new QLabel(QString::fromLatin1(name) + QStringLiteral(" list"), content);
        label->setMargin(6);
        label->setAutoFillBackground(true);
        content->setCurrentView(label);
        contents << content;
    }
    area->addTab(new CTabWidgetStacker(&contents), QStringLiteral("Snapshots"));
    area->resize(360, 240);
    area->show();
    return area;
}

std::unique_ptr<QWidget> build(const QString &widget)
{
    if (widget == QLatin1String("stacker"))
        return stackerArea();
    return remoteHeader(widget == QLatin1String("header_editing"));
}

} // namespace

class TestScreenshotsViews : public QObject
{
    Q_OBJECT

private slots:
    void shots_data() { addScreenshotRows({ "header", "header_editing", "stacker" }); }
    void shots()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        std::unique_ptr<QWidget> shown = build(widget);
        PENVIK_COMPARE_GOLDEN(renderWidget(shown.get()),
                              QStringLiteral("views_") + widget + QLatin1Char('_') + colorModeName(colorMode));
    }

    void textsFit_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char *row : { "header", "stacker" })
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void textsFit()
    {
        QFETCH(QString, widget);
        installStyle(CQuorvelStyle::CM_Night);
        std::unique_ptr<QWidget> shown = build(widget);
        QStringList texts;
        const QStringList faults = widgetTextFaults(shown.get(), &texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!texts.isEmpty());
    }
};

TESK_GUI_TEST_MAIN(TestScreenshotsViews)
#include "tst_screenshots_views.moc"
