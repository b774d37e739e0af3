// The proxy-widget item base and the text entry: geometry, labels, the input split between
// edit and operate mode, commits and their answers, remote values, the record and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsControlLabel.h"
#include "Graphics/Items/graphicsEdit.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

class Probe : public CGraphicsEdit
{
public:
    using CGraphicsEdit::CGraphicsEdit;
    using CGraphicsEdit::sizeHint;
    void onRectChanged() override
    {
        ++rectChanges;
        if (reenter)
            setRect(QRectF(0, 0, 300, 24));
        CGraphicsEdit::onRectChanged();
    }
    bool reenter = false;
    int rectChanges = 0;
};

void commit(CGraphicsEdit &edit, const QString &text)
{
    edit.lineEdit()->setText(text);
    emit edit.lineEdit()->editingFinished();
}

} // namespace

class TestItemEdit : public QObject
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
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Edit));
        auto *edit = dynamic_cast<CGraphicsEdit *>(made.get());
        QVERIFY(edit);
        QCOMPARE(edit->type(), 65546);
        QCOMPARE(edit->geometry(), QRectF(0, 0, 100, 24));
        QCOMPARE(edit->targetType(), TT_DirectAccess);
        QCOMPARE(edit->data(1).toInt(), 3);
        QCOMPARE(edit->workMode(), WM_Edit);
        QVERIFY(edit->lineEdit()->isReadOnly());
        QCOMPARE(edit->lineEdit()->alignment(), Qt::AlignRight);
        QCOMPARE(int(edit->trackerMovingDirections(TH_All)), 3);
        QCOMPARE(int(edit->trackerMovingDirections(TH_Top)), 0);
        QCOMPARE(int(edit->trackerMovingDirections(TH_Move)), 0);
        edit->setFunctionKey(QStringLiteral("Name"));
        QCOMPARE(edit->data(0).toString(), QStringLiteral("Name"));
    }

    void sizeHints()
    {
        Probe edit(1);
        QCOMPARE(edit.sizeHint(Qt::MinimumSize), QSizeF(24, 24));
        QCOMPARE(edit.sizeHint(Qt::PreferredSize), QSizeF(100, 24));
        QCOMPARE(edit.sizeHint(Qt::MaximumSize), QSizeF(16777215, 24));
        MessageCapture capture;
        QCOMPARE(edit.sizeHint(Qt::MinimumDescent, QSizeF(3, 4)), QSizeF(3, 4));
        QCOMPARE(capture.texts(),
                 QStringList({ QStringLiteral(
                     "CGraphicsEdit::sizeHint(): Don't know how to handle the value of 'which' 3") }));
    }

    void geometry()
    {
        Probe edit(1);
        edit.setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        QSignalSpy spy(&edit, &CProxyWidgetData::rectChanged);
        edit.setRect(QRectF(10.4, 20.6, 99.5, 24.2));
        QCOMPARE(edit.geometry(), QRectF(10, 21, 100, 24));
        QCOMPARE(spy.count(), 1);
        edit.setRect(QRectF(10, 21, 100, 24.0000000000001));
        QCOMPARE(spy.count(), 1);
        edit.reenter = true;
        edit.setRect(QRectF(0, 0, 80, 24));
        QCOMPARE(edit.geometry(), QRectF(0, 0, 80, 24));
        QCOMPARE(spy.count(), 2);
        edit.reenter = false;
        edit.setPos(QPointF(4, 5));
        QCOMPARE(edit.geometry(), QRectF(4, 5, 80, 24));
    }

    void labelsAndParts()
    {
        CGraphicsEdit edit(1);
        edit.setLabel(QString(), Qt::AlignTop);
        QVERIFY(!edit.labelItem());
        QCOMPARE(edit.subItemRect(SUR_All), edit.subItemRect(SUR_Control));
        QCOMPARE(edit.subItemRect(SubItemRect(5)), QRectF());
        edit.setColorIndex(CControlData::CT_LabelFont, 4);
        edit.setLabel(QStringLiteral("Name"), Qt::AlignTop);
        QVERIFY(edit.labelItem());
        QCOMPARE(edit.labelItem()->font().toString(),
                 QFont(qobject_cast<CQuorvelStyle *>(QApplication::style())->font(4)).toString());
        QCOMPARE(edit.labelAlignment(), Qt::AlignTop);
        edit.setLabel(QString(), Qt::AlignTop);
        QVERIFY(!edit.labelItem());
        QCOMPARE(edit.label(), QString());
        QCOMPARE(int(edit.labelAlignment()), 64);
    }

    void editModeKeepsInputFromTheEntry()
    {
        ItemScene scene;
        auto *edit = new CGraphicsEdit(1);
        scene.addItem(edit);
        scene.setWorkMode(WM_Edit);
        edit->lineEdit()->setReadOnly(false);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        scene.sendEvent(edit, &key);
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setButton(Qt::LeftButton);
        click.setButtons(Qt::LeftButton);
        QVERIFY(scene.sendEvent(edit, &click));
        QCOMPARE(edit->lineEdit()->text(), QString());

        scene.setWorkMode(WM_Operate);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        scene.sendEvent(edit, &typed);
        QCOMPARE(edit->lineEdit()->text(), QStringLiteral("b"));
    }

    void dragStart()
    {
        ItemScene scene;
        auto *edit = new CGraphicsEdit(1);
        scene.addItem(edit);
        scene.setWorkMode(WM_Edit);
        edit->setExternalDragEnabled(true);
        QSignalSpy spy(edit, qOverload<const QPointF &, Qt::DropAction *>(
                                 &CProxyWidgetData::dragRequest));
        sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(20, 10), Qt::LeftButton);
        QCOMPARE(edit->pressPos(), QPointF(20, 10));
        sendSceneMouse(&scene, QEvent::MouseMove, QPointF(29, 10), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        sendSceneMouse(&scene, QEvent::MouseMove, QPointF(30, 10), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edit->pressPos(), QPointF()); // nobody set an action
        sendSceneMouse(&scene, QEvent::MouseMove, QPointF(60, 10), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void commitAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("actions");
        QTest::newRow("0 accepted") << 0 << "typed" << QVariant("typed") << 0;
        QTest::newRow("6 refused") << 6 << "remote" << QVariant("remote") << 0;
        QTest::newRow("3 with a value") << 3 << "returned" << QVariant("returned") << 1;
    }

    void commitAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        QFETCH(int, actions);
        CGraphicsEdit edit(7);
        edit.setFunctionKey(QStringLiteral("Name"));
        edit.setActionType(AT_Value);
        edit.setWorkMode(WM_Operate);
        edit.setRemoteValue(QStringLiteral("remote"), QVariant(), false);
        QCOMPARE(edit.lineEdit()->text(), QStringLiteral("remote"));
        ActionScript script;
        script.result = answer;
        if (answer == 3)
            script.replacement = QStringLiteral("returned");
        connect(&edit, &CProxyWidgetData::tryAction, &script, &ActionScript::onTryAction);
        QSignalSpy spy(&edit, &CProxyWidgetData::action);
        commit(edit, QStringLiteral("typed"));
        QCOMPARE(script.calls.size(), 1);
        QCOMPARE(script.calls[0].value, QVariant(QStringLiteral("typed")));
        QCOMPARE(script.calls[0].functionKey, QStringLiteral("Name"));
        QCOMPARE(script.calls[0].senderId, QVariant(qulonglong(7)));
        QCOMPARE(edit.lineEdit()->text(), shown);
        QCOMPARE(edit.storedRemoteValue(), stored);
        QCOMPARE(spy.count(), actions);
    }

    void commitsThatSendNothing()
    {
        CGraphicsEdit edit(7);
        edit.setActionType(AT_Value);
        ActionScript script;
        connect(&edit, &CProxyWidgetData::tryAction, &script, &ActionScript::onTryAction);
        commit(edit, QStringLiteral("in edit mode"));
        edit.setActionType(AT_None);
        edit.setWorkMode(WM_Operate);
        commit(edit, QStringLiteral("no action type"));
        edit.setActionType(AT_Value);
        edit.setControlFlags(edit.controlFlags() | CF_Conflicted);
        commit(edit, QStringLiteral("conflicted"));
        QVERIFY(script.calls.isEmpty());
        QVERIFY(!edit.storedRemoteValue().isValid());
    }

    void focusAfterCommit()
    {
        for (int answer : { 6, 0 }) {
            QGraphicsScene scene;
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&scene, &activate);
            auto *edit = new CGraphicsEdit(7);
            scene.addItem(edit);
            edit->setActionType(AT_Value);
            edit->setWorkMode(WM_Operate);
            ActionScript script;
            script.result = answer;
            connect(edit, &CProxyWidgetData::tryAction, &script, &ActionScript::onTryAction);
            edit->setFocus(Qt::OtherFocusReason);
            QVERIFY(edit->hasFocus());
            commit(*edit, QStringLiteral("x"));
            QCOMPARE(edit->hasFocus(), answer == 6);
        }
    }

    void remoteValuesOnlyInOperateMode()
    {
        CGraphicsEdit edit(7);
        edit.setRemoteValue(QStringLiteral("a"), QVariant(), false);
        QCOMPARE(edit.lineEdit()->text(), QString());
        edit.setWorkMode(WM_Operate);
        QCOMPARE(edit.lineEdit()->text(), QStringLiteral("a"));
        QVERIFY(!edit.lineEdit()->isReadOnly());
        edit.setRemoteValue(QStringLiteral("b"), QVariant(), true);
        QCOMPARE(edit.lineEdit()->text(), QStringLiteral("b"));
        edit.setWorkMode(WM_Edit);
        QCOMPARE(edit.lineEdit()->text(), QString());
    }

    void record()
    {
        CGraphicsEdit source(3);
        source.lineEdit()->setText(QStringLiteral("hello"));
        source.setLabel(QStringLiteral("Name"), Qt::AlignTop);
        const QByteArray bytes = itemBytes(source);
        Bytes tail;
        tail << QStringLiteral("CGraphicsEdit") << qint32(2) << QStringLiteral("hello")
             << QStringLiteral("Name") << qint16(32);
        QVERIFY(bytes.endsWith(tail.bytes()));
        CGraphicsEdit fresh(1);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.lineEdit()->text(), QStringLiteral("hello"));
        QCOMPARE(fresh.label(), QStringLiteral("Name"));
        QCOMPARE(fresh.labelAlignment(), Qt::AlignTop);

        QByteArray v1 = bytes;
        v1.chop(tail.bytes().size());
        v1 += (Bytes() << QStringLiteral("CGraphicsEdit") << qint32(1) << QStringLiteral("old")
                       << QStringLiteral("Label"))
                  .bytes();
        CGraphicsEdit older(1);
        QVERIFY(readItemBytes(older, v1));
        QCOMPARE(older.label(), QStringLiteral("Label"));
        QCOMPARE(int(older.labelAlignment()), 64);

        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Edit, &source));
        auto *copied = dynamic_cast<CGraphicsEdit *>(copy.get());
        QVERIFY(copied);
        QCOMPARE(copied->lineEdit()->text(), QString()); // edit mode shows nothing
        QCOMPARE(copied->label(), QStringLiteral("Name"));
    }

    void hostileBytes()
    {
        CGraphicsEdit source(3);
        source.setLabel(QStringLiteral("Name"), Qt::AlignTop);
        MessageCapture quiet;
        for (const HostileCase &c : hostileCases(itemBytes(source))) {
            CGraphicsEdit fresh(1);
            readItemBytes(fresh, c.bytes);
            QVERIFY2(fresh.geometry().width() <= 16777215, qPrintable(c.name));
        }
    }

    void screenshot_data() { addScreenshotRows({ "operate" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        auto *edit = new CGraphicsEdit(1);
        scene.addItem(edit);
        edit->setRect(QRectF(20, 10, 120, 24));
        edit->setLabel(QStringLiteral("Name"), Qt::AlignBottom);
        edit->setRemoteValue(QStringLiteral("Stage left"), QVariant(), false);
        scene.setWorkMode(WM_Operate);
        const QImage image = grabSceneView(&scene, QRectF(0, 0, 160, 64));
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_edit_operate_") + colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemEdit)
#include "tst_itemedit.moc"
