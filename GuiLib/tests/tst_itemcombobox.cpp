// The list item: entries, selection by device values, choices and their answers, the shared
// re-entry guard, the popup that opens upwards and the record.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsComboBox.h"

#include <QFrame>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

// A list in operate mode with three entries, answered by script.
struct ListFixture
{
    ListFixture()
    {
        list.appendValue(QStringLiteral("Low"), 1, QString());
        list.appendValue(QStringLiteral("High"), 2, QString());
        list.appendValue(QStringLiteral("Auto"), QStringLiteral("auto"), QString());
        list.setActionType(AT_Value);
        list.setFunctionKey(QStringLiteral("Mode"));
        list.setWorkMode(WM_Operate);
        QObject::connect(&list, &CProxyWidgetData::tryAction, &script, &ActionScript::onTryAction);
    }
    void choose(int index)
    {
        list.comboBox()->setCurrentIndex(index);
        emit list.comboBox()->activated(index);
    }
    int current() const { return list.comboBox()->currentIndex(); }
    CGraphicsComboBox list { 4 };
    ActionScript script;
};

} // namespace

class TestItemComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_List));
        auto *list = dynamic_cast<CGraphicsComboBox *>(made.get());
        QVERIFY(list);
        QCOMPARE(list->type(), 65541);
        QCOMPARE(list->geometry(), QRectF(0, 0, 100, 24));
        QVERIFY(list->isListControl());
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->targetType(), TT_DirectAccess);
        QCOMPARE(int(list->trackerMovingDirections(TH_Left)), 3);
        QCOMPARE(int(list->trackerMovingDirections(TH_Top)), 0);
        MessageCapture capture;
        QCOMPARE(list->sizeHint(Qt::MinimumDescent, QSizeF(1, 2)), QSizeF(1, 2));
        QCOMPARE(capture.texts(), QStringList(QStringLiteral(
                     "CGraphicsCombo::sizeHint(): Don't know how to handle the value of 'which' 3")));
        CGraphicsComboBox labelled(1, QStringLiteral("Mode"));
        QCOMPARE(labelled.label(), QStringLiteral("Mode"));
    }

    void entries()
    {
        CGraphicsComboBox list(1);
        list.appendValue(QStringLiteral("A"), 1, QString());
        list.appendValue(QStringLiteral("B"), 2, QString());
        list.appendValue(QStringLiteral("A"), 3, QString());
        list.removeValue(QStringLiteral("a"), QString());
        QCOMPARE(list.count(), 3);
        list.removeValue(QStringLiteral("A"), QString());
        QString text;
        QVariant value;
        QVERIFY(list.valueAt(1, text, value, QString()));
        QCOMPARE(text, QStringLiteral("A"));
        QCOMPARE(value, QVariant(3));
        QVERIFY(!list.valueAt(2, text, value, QString()));
        QVERIFY(!list.valueAt(-1, text, value, QString()));
        list.removeValue(5, QString());
        list.removeValue(0, QString());
        QCOMPARE(list.count(), 1);
        list.clearValues(QString());
        QCOMPARE(list.count(), 0);
    }

    void deviceValueSelects_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("text") << QVariant(QStringLiteral("High")) << 1;
        QTest::newRow("number") << QVariant(2.0) << 1;
        QTest::newRow("text value") << QVariant(QStringLiteral("Auto")) << 2;
        QTest::newRow("other case") << QVariant(QStringLiteral("high")) << 0;
        QTest::newRow("no entry") << QVariant(7) << 0;
        QTest::newRow("invalid") << QVariant() << 0;
    }
    void deviceValueSelects()
    {
        QFETCH(QVariant, value);
        QFETCH(int, index);
        ListFixture f;
        f.list.setRemoteValue(1, QVariant(), true);
        f.list.setRemoteValue(value, QVariant(), true);
        QCOMPARE(f.current(), index);
        // The entry's value is kept, not the value received.
        QCOMPARE(f.list.storedRemoteValue(), f.list.comboBox()->itemData(index));
        QVERIFY(f.script.calls.isEmpty());
    }

    void editModeShowsTheFirstEntry()
    {
        ListFixture f;
        f.list.setWorkMode(WM_Edit);
        f.list.setRemoteValue(2, QVariant(), true);
        QCOMPARE(f.list.storedRemoteValue(), QVariant(2));
        QCOMPARE(f.current(), 0);
        f.list.setWorkMode(WM_Operate);
        QCOMPARE(f.current(), 1);
    }

    void answers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("replacement");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QVariant>("stored");
        const QVariant chosen = QStringLiteral("auto");
        QTest::newRow("accepted") << 0 << QVariant() << 2 << chosen;
        QTest::newRow("receiver's value") << 1 << QVariant(2) << 1 << QVariant(2);
        QTest::newRow("refused") << 6 << QVariant() << 0 << QVariant(1);
        QTest::newRow("other") << 3 << QVariant() << 2 << QVariant(1);
    }
    void answers()
    {
        QFETCH(int, result);
        QFETCH(QVariant, replacement);
        QFETCH(int, shown);
        QFETCH(QVariant, stored);
        ListFixture f;
        f.list.setRemoteValue(1, QVariant(), true);
        f.script.result = result;
        f.script.replacement = replacement;
        f.choose(2);
        QCOMPARE(f.script.calls.size(), 1);
        const CRemoteActionData &sent = f.script.calls[0];
        QCOMPARE(sent.value, QVariant(QStringLiteral("auto")));
        QCOMPARE(sent.functionKey, QStringLiteral("Mode"));
        QCOMPARE(sent.index, int(TT_DirectAccess));
        QCOMPARE(sent.flags & 1, 0);
        QCOMPARE(sent.senderId, QVariant(qulonglong(4)));
        QCOMPARE(f.current(), shown);
        QCOMPARE(f.list.storedRemoteValue(), stored);
    }

    void nothingSent()
    {
        ListFixture f;
        f.list.setItemConflicted(true);
        f.choose(1);
        f.list.setItemConflicted(false);
        f.list.setActionType(AT_None);
        f.choose(2);
        f.list.setActionType(AT_Value);
        f.list.setWorkMode(WM_Edit);
        f.choose(1);
        QVERIFY(f.script.calls.isEmpty());
    }

    void oneHandlerAtATime()
    {
        ListFixture a;
        ListFixture b;
        connect(&a.list, &CProxyWidgetData::tryAction, &b.list, [&b] { b.choose(1); });
        a.choose(2);
        QCOMPARE(a.script.calls.size(), 1);
        QVERIFY(b.script.calls.isEmpty());
        b.choose(2);
        QCOMPARE(b.script.calls.size(), 1);
    }

    void copyFollowsProgramChanges()
    {
        ListFixture f;
        f.list.setLabel(QStringLiteral("Mode"), Qt::AlignTop);
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_List, &f.list));
        auto *copy = dynamic_cast<CGraphicsComboBox *>(made.get());
        QVERIFY(copy);
        QCOMPARE(copy->count(), 3);
        QCOMPARE(copy->label(), QStringLiteral("Mode"));
        QCOMPARE(copy->labelAlignment(), Qt::AlignTop);
        ActionScript script;
        connect(copy, &CProxyWidgetData::tryAction, &script, &ActionScript::onTryAction);
        copy->setWorkMode(WM_Operate);
        QVERIFY(script.calls.isEmpty());
        copy->comboBox()->setCurrentIndex(2);
        QCOMPARE(script.calls.size(), 1);
        // The original answers only to the user.
        f.list.comboBox()->setCurrentIndex(2);
        QVERIFY(f.script.calls.isEmpty());
    }

    void popupOpensUpwards()
    {
        QWidget window;
        window.setGeometry(100, 300, 300, 300);
        auto *box = new CGraphicsComboBox::CComboBox(&window);
        box->setGeometry(10, 200, 120, 24);
        for (int i = 0; i < 4; ++i)
            box->addItem(QString::number(i));
        box->setOpenUp(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        auto *popup = box->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 2000);
        QCOMPARE(popup->geometry().bottom() + 1, box->mapToGlobal(QPoint(0, 0)).y());
        box->hidePopup();
    }

    void record()
    {
        ListFixture f;
        f.list.setLabel(QStringLiteral("Mode"), Qt::AlignRight);
        f.list.setRect(QRectF(5, 6, 140, 24));
        CGraphicsComboBox back(9);
        back.appendValue(QStringLiteral("Kept"), 0, QString());
        QVERIFY(readItemBytes(back, itemBytes(f.list)));
        QCOMPARE(back.count(), 4);
        QString text;
        QVariant value;
        QVERIFY(back.valueAt(0, text, value, QString()));
        QCOMPARE(text, QStringLiteral("Kept"));
        QVERIFY(back.valueAt(3, text, value, QString()));
        QCOMPARE(value, QVariant(QStringLiteral("auto")));
        QCOMPARE(back.label(), QStringLiteral("Mode"));
        QCOMPARE(back.labelAlignment(), Qt::AlignRight);
        QCOMPARE(back.geometry(), QRectF(5, 6, 140, 24));
    }
};

PENVIK_GUI_TEST_MAIN(TestItemComboBox)
#include "tst_itemcombobox.moc"
