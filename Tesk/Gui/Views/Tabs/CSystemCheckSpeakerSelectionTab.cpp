// The system check's loudspeakers: runs, results, the report and the impedance display.
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"

#include "Gui/Print/CSystemCheckPrint.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTabBar.h"
#include "Gui/Views/systemCheckTable/CSystemCheckDelegate.h"
#include "Gui/Views/systemCheckTable/CSystemCheckDelegateData.h"
#include "Gui/Views/systemCheckTable/CSystemCheckHeader.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableModel.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableView.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Text.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include "CPushButton.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QScrollBar>
#include <QStyleOptionComboBox>

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

using MessageType = Controller::AGuiInterface::MessageType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using SystemCheckTable::CSystemCheckDelegateData;
using SystemCheckTable::CSystemCheckTableModel;

namespace SystemCheckSpeakerParts {

constexpr char kContext[] = "CSystemCheckSpeakerSelectionTab";
constexpr quint64 kPropertyChangeMembers = DataModel::VM_Value | DataModel::VM_Flags;
constexpr int kBlockingFlags = 1 | 2 | 4 | 8 | 16;

// The confirmations of a run.
struct Confirmation
{
    const char *title;
    const char *text;
};
const Confirmation kCalibrate = {
    QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab", "Start system calibration"),
    QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                      "Make sure to turn OFF all your PA audio feeds (including frequency generator).\n\nSystem "
                      "calibration will:\n- power and unmute all the selected channels.\n- INTERRUPT your audio "
                      "program.\n\nAre you sure you want to proceed?"),
};
const Confirmation kCheck = {
    QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab", "Start system check"),
    QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                      "System check will:\n- power and unmute all the selected channels.\n- NOT interrupt your audio "
                      "program.\n\nAre you sure you want to proceed?"),
};

// The hints by requirement, first matching wins.
struct HintRow
{
    int flags; // 0: otherwise
    const char *text;
    MessageType type;
};
const HintRow kHints[] = {
    { 2, QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                           "Note that Calibrate and System Check are only possible in %1 mode."),
      MessageType::MT_Warning },
    { 4, QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                           "Note that Calibrate and System Check are only possible in %1 mode."),
      MessageType::MT_Warning },
    { 8 | 16,
      QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab", "To Calibrate or System Check, select a valid source on the left."),
      MessageType::MT_Information },
    { 32,
      QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                        "To Calibrate or System Check specific channels, select them from below. Otherwise all listed "
                        "channels will be calibrated or checked."),
      MessageType::MT_Information },
    { 0,
      QT_TRANSLATE_NOOP("CSystemCheckSpeakerSelectionTab",
                        "Calibrate or System Check can be performed on the selected channels."),
      MessageType::MT_Information },
};

bool readValue(const CDevicePropertyKey &key, int &value)
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CDevicePropertyRecord record(DataModel::VM_Value);
    record.setKey(key);
    if (!controller || !controller->getRecord(&record))
        return false;
    value = record.value().toInt();
    return true;
}

// The width at which a box shows its longest entry whole. Its size hint does not do: the
// toolkit reserves its own arrow width there, while this style's arrow is as wide as the box
// is high and its label keeps the button margin on both sides of the text.
int wholeTextWidth(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.iconSize = box->iconSize();
    // The arrow follows the height the box is given, which can exceed its hint's.
    const QSize hint = box->sizeHint();
    option.rect = QRect(0, 0, hint.width(), qMax(hint.height(), box->height()));
    const QStyle *style = box->style();
    const QRect edit =
        style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, box);
    int text = 0;
    for (int i = 0; i < box->count(); ++i) {
        const int icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
        text = qMax(text, box->fontMetrics().horizontalAdvance(box->itemText(i)) + icon);
    }
    // One pixel more for ink that reaches past the advance.
    return qMax(hint.width(), text + 2 * margin + (hint.width() - edit.width()) + 1);
}

// Keeps a box at wholeTextWidth: the print dialog fills its printer box only when it shows,
// and the box's height, on which its arrow's width depends, is known once it is laid out.
class WholeTextFitter : public QObject
{
public:
    explicit WholeTextFitter(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        QAbstractItemModel *entries = box->model();
        connect(entries, &QAbstractItemModel::rowsInserted, this, &WholeTextFitter::fit);
        connect(entries, &QAbstractItemModel::dataChanged, this, &WholeTextFitter::fit);
        connect(entries, &QAbstractItemModel::modelReset, this, &WholeTextFitter::fit);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit() { m_box->setMinimumWidth(qMax(m_box->minimumWidth(), wholeTextWidth(m_box))); }

    QComboBox *m_box;
};

bool runPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    CSystemCheckSpeakerSelectionTab::fitPrintDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace SystemCheckSpeakerParts

CSystemCheckSpeakerSelectionTab::CSystemCheckSpeakerSelectionTab(QWidget *parent)
    : ASystemCheckSpeakerSelectionTab(parent)
    , m_printDialog(&SystemCheckSpeakerParts::runPrintDialog)
{
    createTabBar();
    createTable();
}

CSystemCheckSpeakerSelectionTab::~CSystemCheckSpeakerSelectionTab()
{
    stopChannelMonitoring(QString());
}

CSystemCheckSpeakerSelectionTabBar *CSystemCheckSpeakerSelectionTab::myTabBar() const
{
    return qobject_cast<CSystemCheckSpeakerSelectionTabBar *>(tabBar());
}

void CSystemCheckSpeakerSelectionTab::fitPrintDialog(QDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        quorvel::Gui::CPushButton::keepTextWhole(button);
    for (QComboBox *box : dialog.findChildren<QComboBox *>())
        new SystemCheckSpeakerParts::WholeTextFitter(box); // owned by the box
}

void CSystemCheckSpeakerSelectionTab::setPrintDialogRunner(PrintDialogRunner runner)
{
    m_printDialog = runner ? std::move(runner) : PrintDialogRunner(&SystemCheckSpeakerParts::runPrintDialog);
}

QStringList CSystemCheckSpeakerSelectionTab::channelPropertiesForChannelMonitoring() const
{
    return { QStringLiteral("En_ZCalibrate"),        QStringLiteral("En_ZLoadCheck"),
             QStringLiteral("En_En_CalibrateState"), QStringLiteral("En_En_LoadCheckState"),
             QStringLiteral("En_PzMin"),             QStringLiteral("En_PzMax"),
             QStringLiteral("En_En_Calibrate"),      QStringLiteral("En_En_LoadCheck") };
}

QVector<int> CSystemCheckSpeakerSelectionTab::fillOrderArrays() const
{
    using namespace ChannelTable;
    return { CCOL_Speaker,           CCOL_Name, CCOL_ChNumber, CCOL_Id,  CCOL_Status,
             CCOL_Noise,             CCOL_SystemCheckStatus,  CCOL_ZLF, CCOL_ZHF, CCOL_ZMFLFRear };
}

bool CSystemCheckSpeakerSelectionTab::createTabBar()
{
    if (myTabBar())
        return false;
    auto *bar = new CSystemCheckSpeakerSelectionTabBar(this);
    setTabBar(bar);
    connect(bar, &CSystemCheckSpeakerSelectionTabBar::calibrateClicked, this,
            &CSystemCheckSpeakerSelectionTab::onTabBarCalibrateClicked);
    connect(bar, &CSystemCheckSpeakerSelectionTabBar::checkClicked, this,
            &CSystemCheckSpeakerSelectionTab::onTabBarCheckClicked);
    connect(bar, &CSystemCheckSpeakerSelectionTabBar::reportClicked, this,
            &CSystemCheckSpeakerSelectionTab::onTabBarReportClicked);
    connect(bar, &CSystemCheckSpeakerSelectionTabBar::toggleDisplayModeClicked, this,
            &CSystemCheckSpeakerSelectionTab::onToggleDisplayModeClicked);
    updateTabBarState();
    return true;
}

bool CSystemCheckSpeakerSelectionTab::createTable()
{
    if (table())
        return true;
    auto *model = new CSystemCheckTableModel(QStringList(), this);
    model->setColumnOrder(fillOrderArrays());
    auto *view = new SystemCheckTable::CSystemCheckTableView(this);
    view->setModel(model);
    view->setSortingEnabled(true);
    auto *header = new SystemCheckTable::CSystemCheckHeader(Qt::Horizontal, this);
    view->setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Fixed);
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    header->setFixedHeight(style ? style->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_TableHeaderHeight) : 32);
    view->initSort();
    installTable(view, [this] { return new SystemCheckTable::CSystemCheckDelegate(true, this); });
    setDefaultColumnSize();
    return true;
}

void CSystemCheckSpeakerSelectionTab::setDefaultColumnSize()
{
    if (!table())
        return;
    ASystemCheckSpeakerSelectionTab::setDefaultColumnSize();
    // The status and impedance columns the view sizes from what they show.
    table()->resizeColumns();
}

void CSystemCheckSpeakerSelectionTab::updateTabBarState()
{
    using namespace SystemCheckSpeakerParts;
    CSystemCheckSpeakerSelectionTabBar *bar = myTabBar();
    if (!bar)
        return;
    const int flags = checkRequirements();
    const bool runnable = !(flags & kBlockingFlags);
    bar->setCalibrateButtonEnabled(runnable);
    bar->setCheckButtonEnabled(runnable);
    bar->setReportButtonEnabled(runnable);
    bar->setToggleDisplayModeButtonEnabled(channelModel() && channelModel()->rowCount() > 0);
    for (const HintRow &row : kHints) {
        if (row.flags != 0 && !(flags & row.flags))
            continue;
        QString text = QCoreApplication::translate(kContext, row.text);
        if (row.flags == RQ_NotOnline)
            text = text.arg(P7742Text::online().toLower());
        else if (row.flags == RQ_Mode)
            text = text.arg(P7742Text::tuning().toLower());
        bar->setUserHint(text, row.type);
        break;
    }
}

void CSystemCheckSpeakerSelectionTab::onTabBarCalibrateClicked()
{
    startAction(true);
}

void CSystemCheckSpeakerSelectionTab::onTabBarCheckClicked()
{
    startAction(false);
}

void CSystemCheckSpeakerSelectionTab::startAction(bool calibrate)
{
    using namespace SystemCheckSpeakerParts;
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::AController *controller = CApplication::controller();
    if (!gui || !controller)
        return;
    QList<QVariant> channels;
    selectedItems(channels, currentTableId());
    if (channels.isEmpty())
        selectedItemsExtSelection(channels, currentTableId());
    const Confirmation &question = calibrate ? kCalibrate : kCheck;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(QCoreApplication::translate(kContext, question.text),
                             QCoreApplication::translate(kContext, question.title), buttons, MessageType::MT_Warning);
    if (buttons != CMessageBoxButtons::Yes)
        return;
    const Controller::SystemCheckAction action = calibrate ? Controller::SCA_Calibration : Controller::SCA_SystemCheck;
    if (auto *model = qobject_cast<CSystemCheckTableModel *>(channelModel())) {
        model->clearLastErrorData();
        model->setLastAction(channels, action);
    }
    controller->startSystemCheck(channels, action);
}

void CSystemCheckSpeakerSelectionTab::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers,
                                                    QVariant extra)
{
    using namespace SystemCheckSpeakerParts;
    auto *model = qobject_cast<CSystemCheckTableModel *>(channelModel());
    if (isViewActive() && type == DT_DeviceProperty && (changedMembers & kPropertyChangeMembers) && model) {
        const CDevicePropertyKey key(
            quorvel::CoreLib::DataTypes::CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, id.toString()));
        const QString name = key.propertyName();
        const CDeviceChannelKey rowKey = firstChannel(CDeviceChannelKey(key.deviceId(), key.channelNumber()));
        const int row = model->rowOfUniqueId(rowKey.toString());
        const int statusColumn = findColumnByCCOL(ChannelTable::CCOL_SystemCheckStatus);
        const bool state = name == QLatin1String("En_En_CalibrateState") || name == QLatin1String("En_En_LoadCheckState");
        const bool impedance = name == QLatin1String("En_ZCalibrate") || name == QLatin1String("En_ZLoadCheck");
        if (state || impedance || name == QLatin1String("En_PzMin") || name == QLatin1String("En_PzMax")) {
            int value = 0;
            if (state && readValue(key, value) && CSystemCheckDelegateData::mapToStatus(name, value) == 1 && row >= 0) {
                const QModelIndex cell = model->index(row, statusColumn);
                CSystemCheckDelegateData data;
                const QVariant stored = model->data(cell, CSystemCheckTableModel::LastErrorRole);
                if (stored.canConvert<CSystemCheckDelegateData>())
                    data = stored.value<CSystemCheckDelegateData>();
                data.setLastError(key.channelNumber() - rowKey.channelNumber(), value);
                model->setData(cell, QVariant::fromValue(data), CSystemCheckTableModel::LastErrorRole);
            }
            if (row >= 0)
                repaintRow(row);
            const int sorted = table()->horizontalHeader()->sortIndicatorSection();
            const ChannelTable::ChannelColumn sortedKind = findCCOLByColumn(sorted);
            const bool resortNeeded = (state && sortedKind == ChannelTable::CCOL_SystemCheckStatus)
                || (impedance
                    && (sortedKind == ChannelTable::CCOL_ZHF || sortedKind == ChannelTable::CCOL_ZLF
                        || sortedKind == ChannelTable::CCOL_ZMFLFRear));
            if (resortNeeded && table()->isSortingEnabled())
                table()->sortByColumn(sorted, table()->horizontalHeader()->sortIndicatorOrder());
        } else if (name == QLatin1String("En_En_Calibrate") || name == QLatin1String("En_En_LoadCheck")) {
            int value = 0;
            if (readValue(key, value) && value != 0 && row >= 0)
                model->setData(model->index(row, statusColumn), QVariant(), CSystemCheckTableModel::LastErrorRole);
        }
    }
    ASystemCheckSpeakerSelectionTab::onDataChanged(type, id, changedMembers, extra);
}

void CSystemCheckSpeakerSelectionTab::onTabBarReportClicked()
{
    if (!table())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!m_printDialog(printer, this))
        return;
    printReport(printer);
}

void CSystemCheckSpeakerSelectionTab::printReport(QPrinter &printer)
{
    using Print::CSystemCheckPrint;
    auto *model = channelModel();
    const CSystemCheckPrint::Orientation orientation = printer.pageLayout().orientation();
    const int perPage = rowsPerPage(orientation == QPageLayout::Landscape);
    const int rows = model ? model->rowCount() : 0;
    // An empty table still prints its one head page, numbered 1 of 1.
    const int pageCount = qMax(1, (rows + perPage - 1) / perPage);
    CSystemCheckPrint print(this);
    QPainter painter;
    if (!painter.begin(&printer) || !painter.paintEngine())
        return;
    int page = 1;
    print.printPage(&painter, orientation, page, pageCount);
    if (model && model->columnCount() >= 4) {
        int rowOnPage = 0;
        for (int row = 0; row < rows; ++row) {
            print.printChannelInfo(&painter, orientation, rowOnPage,
                                   CDeviceChannelKey(quorvel::CoreLib::DataTypes::CKey(
                                       quorvel::CoreLib::DataTypes::KeyType::DeviceChannel, model->uniqueId(row))));
            // The status is printed after the impedances, with the row's first measured values.
            bool hasStatus = false;
            CSystemCheckDelegateData status;
            double calibrated = 0;
            double measured = 0;
            for (int column = 0; column < model->columnCount(); ++column) {
                const auto data =
                    model->data(model->index(row, column), Qt::UserRole).value<CSystemCheckDelegateData>();
                const ChannelTable::ChannelColumn kind = findCCOLByColumn(column);
                if (kind == ChannelTable::CCOL_ZLF || kind == ChannelTable::CCOL_ZHF
                    || kind == ChannelTable::CCOL_ZMFLFRear) {
                    calibrated = calibrated > 0 ? calibrated : data.calibrate();
                    measured = measured > 0 ? measured : data.loadCheck();
                }
                switch (kind) {
                case ChannelTable::CCOL_SystemCheckStatus:
                    hasStatus = true;
                    status = data;
                    break;
                case ChannelTable::CCOL_ZLF:
                    print.printChannelSystemCheckData(&painter, orientation, rowOnPage, 0, data);
                    break;
                case ChannelTable::CCOL_ZHF:
                    print.printChannelSystemCheckData(&painter, orientation, rowOnPage, 1, data);
                    break;
                case ChannelTable::CCOL_ZMFLFRear:
                    print.printChannelSystemCheckData(&painter, orientation, rowOnPage, 2, data);
                    break;
                default:
                    break;
                }
            }
            if (hasStatus) {
                status.setCalibrate(calibrated);
                status.setLoadCheck(measured);
                print.printChannelStatus(&painter, orientation, rowOnPage, status);
            }
            if (++rowOnPage == perPage && page < pageCount) {
                printer.newPage();
                print.printPage(&painter, orientation, ++page, pageCount);
                rowOnPage = 0;
            }
        }
    }
    painter.end();
}

void CSystemCheckSpeakerSelectionTab::onToggleDisplayModeClicked()
{
    auto *model = qobject_cast<CSystemCheckTableModel *>(channelModel());
    if (!table() || !model)
        return;
    QHeaderView *header = table()->horizontalHeader();
    header->setUpdatesEnabled(false);
    model->toggleImpedanceDisplayMode();
    repaintAllRows();
    header->setUpdatesEnabled(true);
    header->update();
}

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
