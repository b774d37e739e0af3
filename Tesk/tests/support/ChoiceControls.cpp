// ChoiceControls: reading and taking a choice of a list or of radio buttons.
#include "ChoiceControls.h"

#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsRadioButton.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtTest>

using quorvel::Gui::Graphics::Items::CControlData;

QString shownChoice(const CControlData *item, const QVariant &key)
{
    const QVariant value = item->remoteValue(key);
    for (int index = 0; index < item->count(); ++index) {
        QString text;
        QVariant choice;
        if (item->valueAt(index, text, choice, QString()) && choice.toInt() == value.toInt())
            return text;
    }
    return QStringLiteral("(%1 not among the choices)").arg(value.toString());
}

bool chooseValue(CControlData *item, int value)
{
    using quorvel::Gui::Graphics::Items::CGraphicsComboBox;
    using quorvel::Gui::Graphics::Items::CGraphicsRadioButton;
    int wanted = -1;
    for (int index = 0; index < item->count() && wanted < 0; ++index) {
        QString text;
        QVariant choice;
        if (item->valueAt(index, text, choice, QString()) && choice.toInt() == value)
            wanted = index;
    }
    if (wanted < 0)
        return false;
    if (auto *list = dynamic_cast<CGraphicsComboBox *>(item)) {
        QComboBox *box = list->comboBox();
        box->setFocus();
        for (int guard = 0; box->currentIndex() != wanted && guard < list->count(); ++guard)
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        return box->currentIndex() == wanted;
    }
    auto *radio = dynamic_cast<CGraphicsRadioButton *>(item);
    QGraphicsView *view = radio && radio->scene() && !radio->scene()->views().isEmpty()
        ? radio->scene()->views().first()
        : nullptr;
    if (!view || !radio->choiceAt(wanted))
        return false;
    QGraphicsItem *button = static_cast<CControlData *>(radio->choiceAt(wanted))->graphicsItem();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(button->sceneBoundingRect().center()));
    return true;
}
