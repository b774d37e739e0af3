#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void construct() { quorvel::Gui::CQuorvelStyle style; QCOMPARE(style.fontCount(), 16); }
};

PENVIK_GUI_TEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
