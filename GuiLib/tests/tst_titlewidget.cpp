// Style widget notifications and the title widget's settings, contents and painting.
#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "CStyleWidget.h"
#include "CTitleWidget.h"
#include "GuiTestSupport.h"

#include <QLabel>
#include <QPointer>
#include <QStyleFactory>
#include <QVBoxLayout>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Records each call with the change event that caused it.
class Panel : public CStyleWidget
{
public:
    struct Call
    {
        QEvent::Type event;
        CQuorvelStyle *style;
    };
    QList<Call> calls;

protected:
    void changeEvent(QEvent *event) override
    {
        m_current = event->type();
        CStyleWidget::changeEvent(event);
        m_current = QEvent::None;
    }
    void updateStyleSettings(CQuorvelStyle *style) override { calls.append({ m_current, style }); }

private:
    QEvent::Type m_current = QEvent::None;
};

int countColor(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color ? 1 : 0;
    return n;
}

} // namespace

class TestTitleWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_style = installStyle(CQuorvelStyle::CM_Night); }

    void styleWidgetNotifications()
    {
        Panel panel;
        panel.calls.clear();
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, Qt::darkRed);
        panel.setPalette(pal);
        QCOMPARE(panel.calls.size(), 1);
        QCOMPARE(panel.calls[0].event, QEvent::PaletteChange);
        QCOMPARE(panel.calls[0].style, m_style);

        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        panel.calls.clear();
        panel.setStyle(fusion.get());
        int styleCalls = 0;
        for (const Panel::Call &call : panel.calls) {
            QVERIFY(call.event == QEvent::StyleChange || call.event == QEvent::PaletteChange);
            QVERIFY(!call.style); // a foreign style
            styleCalls += call.event == QEvent::StyleChange ? 1 : 0;
        }
        QCOMPARE(styleCalls, 1);

        auto *own = new CQuorvelStyle(CQuorvelStyle::CM_Night);
        panel.calls.clear();
        panel.setStyle(own);
        styleCalls = 0;
        for (const Panel::Call &call : panel.calls) {
            QCOMPARE(call.style, own);
            styleCalls += call.event == QEvent::StyleChange ? 1 : 0;
        }
        QCOMPARE(styleCalls, 1);
        panel.setStyle(nullptr);
        delete own;
    }

    void settings()
    {
        CTitleWidget title(QStringLiteral("Outputs"));
        QCOMPARE(title.windowTitle(), QStringLiteral("Outputs"));
        QCOMPARE(title.titleHeight(), 19);
        QCOMPARE(title.titleAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(title.frameShape(), QFrame::Box);
        QCOMPARE(title.backgroundRole(), QPalette::Mid);
        QCOMPARE(title.layout()->contentsMargins(), QMargins(1, 20, 1, 1));
        QCOMPARE(title.layout()->spacing(), 0);

        title.setTitleHeight(25);
        QCOMPARE(title.layout()->contentsMargins(), QMargins(1, 26, 1, 1));
        title.setTitleHeight(-1);
        QCOMPARE(title.titleHeight(), 25);

        QCOMPARE(title.titleColorIndex(), -1);
        title.setTitleColorIndex(4);
        title.setTitleColorIndex(-1);
        title.setTitleColorIndex(23);
        QCOMPARE(title.titleColorIndex(), 4);
        title.setContentsColorIndex(22, false);
        title.setContentsColorIndex(-1);
        QCOMPARE(title.contentsColorIndex(), 22);

        title.setFrameShape(QFrame::Panel);
        QCOMPARE(title.backgroundRole(), QPalette::Window);
        QCOMPARE(title.frameShape(), QFrame::Panel);
        title.setFrameShape(QFrame::Box);
        QCOMPARE(title.backgroundRole(), QPalette::Mid);
    }

    void contents()
    {
        CTitleWidget title;
        QPointer<QLabel> first = new QLabel(QStringLiteral("one"));
        title.setContentsWidget(first);
        QCOMPARE(title.contentsWidget(), first.data());
        QCOMPARE(first->parentWidget(), &title);

        QPointer<QVBoxLayout> layout = new QVBoxLayout;
        QPointer<QLabel> inLayout = new QLabel(QStringLiteral("two"));
        layout->addWidget(inLayout);
        title.setContentsLayout(layout);
        QVERIFY(first.isNull()); // the previous contents widget is deleted
        QCOMPARE(title.contentsLayout(), layout.data());
        QVERIFY(!title.contentsWidget());

        QPointer<QVBoxLayout> next = new QVBoxLayout;
        title.setContentsLayout(next);
        QVERIFY(layout.isNull());
        title.clearLayout();
        QVERIFY(next.isNull());
        QVERIFY(!title.contentsLayout());
        QCOMPARE(title.layout()->count(), 0);
        delete inLayout; // a widget of a deleted layout stays with the frame
    }

    // No higher than the title: only the title row with its bottom line, no contents area.
    void paintsTitleOnly()
    {
        const QPalette pal = QApplication::palette();
        CTitleWidget title;
        title.resize(120, 19);
        const QImage image = renderWidget(&title);
        QCOMPARE(countColor(image, pal.color(QPalette::Mid)), 0);
        QCOMPARE(image.pixelColor(60, 17), pal.color(QPalette::Button)); // bottom line at H - 2
        QCOMPARE(image.pixelColor(60, 8), pal.color(QPalette::Button));

        title.resize(120, 60);
        const QImage tall = renderWidget(&title);
        QCOMPARE(tall.pixelColor(60, 40), pal.color(QPalette::Mid));
        QCOMPARE(tall.pixelColor(60, 8), pal.color(QPalette::Button));
    }

    void paintsPaletteColours()
    {
        CTitleWidget title;
        title.setTitleColorIndex(5);
        title.setContentsColorIndex(9);
        title.resize(120, 60);
        const QImage image = renderWidget(&title);
        const CColorPalette *colors = m_style->colorPalette();
        QCOMPARE(image.pixelColor(60, 10), colors->colorPair(5).fillColor());
        QCOMPARE(image.pixelColor(60, 40), colors->colorPair(9).fillColor());
    }

private:
    CQuorvelStyle *m_style = nullptr;
};

PENVIK_GUI_TEST_MAIN(TestTitleWidget)
#include "tst_titlewidget.moc"
