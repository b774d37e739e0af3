// The tools tab: its button table, the grid and the icons for the colour mode.
#include "CManageDockElement.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

struct ManageButtonRow
{
    int action;
    const char *text;
    const char *toolTip; // "%1": the action's shortcut
    const char *icon; // below ":/images/RemoteView/ItemManageWidget/"
};

// In member order (CManageDockElement::Button).
const ManageButtonRow kManageButtons[CManageDockElement::B_Count] = {
    { AA_SameSize, QT_TRANSLATE_NOOP("CManageDockElement", "Same size"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Resize all selected controls to the same width and height."),
      "itemSizeSame_16x14.png" },
    { AA_SpaceEvenlyV, QT_TRANSLATE_NOOP("CManageDockElement", "Space vertical"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Place all selected Remote items at the same vertical spacing."),
      "itemSpaceVertical_16x14.png" },
    { AA_SpaceEvenlyH, QT_TRANSLATE_NOOP("CManageDockElement", "Space horizontal"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Place all selected Remote items at the same horizontal spacing."),
      "itemSpaceHorizontal_16x14.png" },
    { AA_AlignLeft, QT_TRANSLATE_NOOP("CManageDockElement", "Align left"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Arrange all selected Remote items to form a straight line on their left edges."),
      "itemAlignLeft_16x14.png" },
    { AA_AlignHCenter, QT_TRANSLATE_NOOP("CManageDockElement", "Align center horizontal"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Arrange all selected Remote items so that their horizontal centers form a straight line."),
      "itemAlignHCenter_16x14.png" },
    { AA_AlignRight, QT_TRANSLATE_NOOP("CManageDockElement", "Align right"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Arrange all selected Remote items to form a straight line on their right edges."),
      "itemAlignRight_16x14.png" },
    { AA_AlignTop, QT_TRANSLATE_NOOP("CManageDockElement", "Align top"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Arrange all selected Remote items to form a straight line at their tops."),
      "itemAlignTop_16x14.png" },
    { AA_AlignVCenter, QT_TRANSLATE_NOOP("CManageDockElement", "Align center vertical"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Arrange all selected Remote items so that their vertical centers form a straight line."),
      "itemAlignVCenter_16x14.png" },
    { AA_AlignBottom, QT_TRANSLATE_NOOP("CManageDockElement", "Align bottom"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Arrange all selected Remote items to form a straight line at their bottoms."),
      "itemAlignBottom_16x14.png" },
    { AA_Copy, QT_TRANSLATE_NOOP("CManageDockElement", "Copy"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Copy the selected Remote items to the clipboard. (%1)"),
      "itemCopy_16x14.png" },
    { AA_Cut, QT_TRANSLATE_NOOP("CManageDockElement", "Cut"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Move the selected Remote items to the clipboard. (%1)"),
      "itemCut_16x14.png" },
    { AA_Paste, QT_TRANSLATE_NOOP("CManageDockElement", "Paste"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Add the Remote items from the clipboard to the current view. (%1)"),
      "itemPaste_16x14.png" },
    { AA_JoinSplit, QT_TRANSLATE_NOOP("CManageDockElement", "Join/split"),
      QT_TRANSLATE_NOOP("CManageDockElement",
                        "Group the selected items to form a single block or ungroup them. (%1)"),
      "itemJoin_16x14.png" },
    { AA_Delete, QT_TRANSLATE_NOOP("CManageDockElement", "Delete"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Remove the selected Remote items."), "itemDelete_16x14.png" },
    { AA_Redo, QT_TRANSLATE_NOOP("CManageDockElement", "Redo"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Reverse the Undo action. (%1)"), "itemRedo_16x14.png" },
    { AA_Undo, QT_TRANSLATE_NOOP("CManageDockElement", "Undo"),
      QT_TRANSLATE_NOOP("CManageDockElement", "Reverse the last change made to a Remote item. (%1)"),
      "itemUndo_16x14.png" },
};

// The grid: (row, column) of each button; the rows between the groups hold a spacer.
struct ManageGridCell
{
    CManageDockElement::Button button;
    int row;
    int column;
};

const ManageGridCell kManageGrid[] = {
    { CManageDockElement::B_Undo, 0, 0 },         { CManageDockElement::B_Redo, 0, 1 },
    { CManageDockElement::B_Copy, 2, 0 },         { CManageDockElement::B_Cut, 2, 1 },
    { CManageDockElement::B_Paste, 3, 0 },        { CManageDockElement::B_Delete, 3, 1 },
    { CManageDockElement::B_AlignLeft, 5, 0 },    { CManageDockElement::B_AlignTop, 5, 1 },
    { CManageDockElement::B_AlignHCenter, 6, 0 }, { CManageDockElement::B_AlignVCenter, 6, 1 },
    { CManageDockElement::B_AlignRight, 7, 0 },   { CManageDockElement::B_AlignBottom, 7, 1 },
    { CManageDockElement::B_SpaceVertical, 9, 0 }, { CManageDockElement::B_SpaceHorizontal, 9, 1 },
    { CManageDockElement::B_JoinSplit, 11, 0 },   { CManageDockElement::B_SameSize, 11, 1 },
};

const int kManageSpacerRows[] = { 1, 4, 8, 10 };

QAction *mainWindowAction(int action)
{
    CMainWindow *window = GetMainWindow();
    return window ? window->action(AppAction(action)) : nullptr;
}

} // namespace

CManageDockElement::CManageDockElement(QWidget *parent)
    : CStyleWidget(parent)
{
    setupUi();
    retranslateUi();
}

CManageDockElement::~CManageDockElement()
{
    for (quorvel::Gui::CPushButton *&button : m_buttons) {
        delete button;
        button = nullptr;
    }
}

int CManageDockElement::actionOf(Button which)
{
    return which >= 0 && which < B_Count ? kManageButtons[which].action : -1;
}

void CManageDockElement::setupUi()
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < B_Count; ++i) {
        auto *button = new quorvel::Gui::CPushButton;
        button->setDrawBorders(button->drawBorders() | quorvel::Gui::DB_Split);
        m_buttons[i] = button;
    }
    m_buttons[B_JoinSplit]->setCheckable(true);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    for (int i = 0; i < B_Count; ++i) {
        if (QAction *action = mainWindowAction(kManageButtons[i].action))
            m_buttons[i]->addAction(action);
    }
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
    for (const ManageGridCell &cell : kManageGrid)
        grid->addWidget(m_buttons[cell.button], cell.row, cell.column);
    for (int row : kManageSpacerRows)
        grid->addItem(new QSpacerItem(1, margin), row, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(margin);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setAlignment(Qt::AlignTop);
    setLayout(grid);
}

void CManageDockElement::retranslateUi()
{
    for (int i = 0; i < B_Count; ++i) {
        const ManageButtonRow &row = kManageButtons[i];
        m_buttons[i]->setText(QCoreApplication::translate("CManageDockElement", row.text));
        QString tip = QCoreApplication::translate("CManageDockElement", row.toolTip);
        if (tip.contains(QLatin1String("%1"))) {
            QAction *action = mainWindowAction(row.action);
            tip = tip.arg(action ? action->shortcut().toString(QKeySequence::NativeText) : QString());
        }
        m_buttons[i]->setToolTip(tip);
    }
}

void CManageDockElement::updateStyleSettings(quorvel::Gui::CQuorvelStyle *)
{
    for (int i = 0; i < B_Count; ++i) {
        if (!m_buttons[i])
            continue;
        const QString path = QStringLiteral(":/images/RemoteView/ItemManageWidget/")
                             + QLatin1String(kManageButtons[i].icon);
        m_buttons[i]->setIcon(QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(path)));
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
