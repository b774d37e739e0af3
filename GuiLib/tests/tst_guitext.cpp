// The fixed GUI words and their translation.
#include "CGuiText.h"
#include "GuiTestSupport.h"

#include <QTranslator>

using namespace quorvel::Gui;

namespace {

// Translates every word of the QObject context to upper case with a mark.
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        return QString::fromLatin1(source).toUpper() + QLatin1Char('!');
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestGuiText : public QObject
{
    Q_OBJECT
private slots:
    void words()
    {
        const char *const table[] = {
            "A",    "B",     "Band", "Clear", "Copy",   "Curve",  "EQ",    "Frequency",     "Gain",
            "Hz",   "Notch", "oct",  "On",    "Open",   "Paste",  "PEQ",   "Q / Bandwidth", "Save",
            "Type", "EQ 1",  "EQ 2", "Edit",  "HiShlv", "LoShlv", "Asym.", "Asymmetric"
        };
        QCOMPARE(int(sizeof(table) / sizeof(table[0])), 26);
        for (int i = 0; i < 26; ++i)
            QCOMPARE(CGuiText::guiText(CGuiText::GuiText(i)), QString::fromLatin1(table[i]));
        QCOMPARE(CGuiText::guiText(CGuiText::GT_QBandwidth), QStringLiteral("Q / Bandwidth"));
    }

    void outOfRange_data() { quorvel::Gui::Test::addOutsideTheNamesRows("value", { 26, 27 }); }
    void outOfRange()
    {
        QFETCH(int, value);
        MessageCapture capture;
        QCOMPARE(CGuiText::guiText(CGuiText::GuiText(value)), QString());
        QCOMPARE(capture.texts(), QStringList { QStringLiteral("Invalid GuiText %1 in guiText").arg(value) });
    }

    void translated()
    {
        ShoutingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(CGuiText::guiText(CGuiText::GT_A), QStringLiteral("A"));
        QCOMPARE(CGuiText::guiText(CGuiText::GT_B), QStringLiteral("B"));
        QCOMPARE(CGuiText::guiText(CGuiText::GT_Band), QStringLiteral("BAND!"));
        QCOMPARE(CGuiText::guiText(CGuiText::GT_Asymmetric), QStringLiteral("ASYMMETRIC!"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(CGuiText::guiText(CGuiText::GT_Band), QStringLiteral("Band"));
    }
};

PENVIK_GUI_TEST_MAIN(TestGuiText)
#include "tst_guitext.moc"
