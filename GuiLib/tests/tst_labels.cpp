// Eliding label and progress label.
#include "CLabel.h"
#include "CProgressLabel.h"
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"

#include <QProxyStyle>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// Records the texts that widgets hand to drawItemText.
class RecordingStyle : public QProxyStyle
{
public:
    struct Call
    {
        QRect rect;
        int flags;
        QString text;
        QPalette::ColorRole role;
    };
    RecordingStyle()
        : QProxyStyle(new CQuorvelStyle(CQuorvelStyle::CM_Night))
    { }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        calls.append({ rect, flags, text, textRole });
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }
    mutable QList<Call> calls;
};

QString longText()
{
    return QStringLiteral("Amplifier in the left flown array, channel 12");
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void elidesToWidth()
    {
        CLabel label(longText());
        QVERIFY(label.fontMetrics().horizontalAdvance(longText()) > 200);
        label.show();
        label.resize(50, 20);
        QCOMPARE(label.originalText(), longText());
        QVERIFY(label.displayedText().endsWith(QChar(0x2026)));
        QVERIFY(label.displayedText().length() < longText().length());
        QCOMPARE(label.toolTip(), longText());

        label.resize(600, 20);
        QCOMPARE(label.displayedText(), longText());
        QCOMPARE(label.toolTip(), QString());
    }

    void setTextShowsFullTextUntilResize()
    {
        CLabel label(QStringLiteral("short"), Qt::ElideLeft);
        label.show();
        label.resize(50, 20);
        label.setText(longText());
        QCOMPARE(label.displayedText(), longText());
        QCOMPARE(label.originalText(), longText());
        label.resize(51, 20);
        QVERIFY(label.displayedText().startsWith(QChar(0x2026))); // the elide mode is kept
    }

    void wrappingLabelKeepsItsWholeText()
    {
        CLabel label(longText());
        label.setWordWrap(true);
        label.show();
        label.resize(80, 200);
        QCOMPARE(label.displayedText(), longText());
        QCOMPARE(label.toolTip(), QString());
    }

    void toolTipOffLeavesToolTip()
    {
        CLabel label(longText());
        label.setUseTooltip(false);
        label.setToolTip(QStringLiteral("own"));
        label.show();
        label.resize(50, 20);
        QVERIFY(label.displayedText().endsWith(QChar(0x2026)));
        QCOMPARE(label.toolTip(), QStringLiteral("own"));
        label.resize(600, 20);
        QCOMPARE(label.toolTip(), QStringLiteral("own"));
    }

    void progressLabelDrawsElidedText()
    {
        auto *style = new RecordingStyle;
        CProgressLabel bar(longText());
        bar.setStyle(style);
        bar.setRange(0, 100);
        bar.setValue(40);
        QCOMPARE(bar.text(), longText());
        QVERIFY(!bar.isTextVisible());
        QCOMPARE(bar.contentsMargins(), QMargins(6, 1, 6, 1));
        bar.resize(120, 22);
        renderWidget(&bar);

        QCOMPARE(style->calls.size(), 1); // the bar's own text is hidden
        const RecordingStyle::Call call = style->calls.first();
        QCOMPARE(call.rect, bar.contentsRect());
        QVERIFY(call.flags & Qt::AlignVCenter);
        QCOMPARE(call.role, QPalette::WindowText);
        QVERIFY(call.text.endsWith(QChar(0x2026)));
        QVERIFY(longText().startsWith(call.text.chopped(1)));
        QVERIFY(bar.fontMetrics().horizontalAdvance(call.text) <= bar.contentsRect().width());
        delete style;
    }

    void progressLabelTextProperty()
    {
        CProgressLabel bar;
        QVERIFY(bar.setProperty("labelText", QStringLiteral("Updating")));
        QCOMPARE(bar.text(), QStringLiteral("Updating"));
        QCOMPARE(bar.property("labelText").toString(), QStringLiteral("Updating"));
    }
};

PENVIK_GUI_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
