// The main window: building its widgets and captions.
#include "CMainWindow.h"

#include "COcaDevicesTreeWidget.h"
#include "CProgressBarDelegate.h"
#include "CStatusDelegate.h"
#include "PenvikImages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quorvel::TovanUpdate {

namespace {
constexpr int ColumnWidths[] = { 60, 120, 95, 120, 140, 90 };
constexpr int FrameMargin = 5;
constexpr int SmallFontPixels = 11;

QFrame *frame(QWidget *parent)
{
    auto *result = new QFrame(parent);
    return result;
}
} // namespace

void CMainWindow::setupUi()
{
    Gui::ensureImages();
    m_iconCritical = std::make_unique<QIcon>(QStringLiteral(":/quorvel/icons/images/ic_status_critical_15x15.png"));
    m_iconInformation = std::make_unique<QIcon>(QStringLiteral(":/quorvel/icons/images/ic_status_information_15x15.png"));
    m_iconQuestion = std::make_unique<QIcon>(QStringLiteral(":/quorvel/icons/images/ic_status_question_15x15.png"));
    m_iconWarning = std::make_unique<QIcon>(QStringLiteral(":/quorvel/icons/images/ic_status_warning_15x15.png"));
    m_iconActivated = std::make_unique<QIcon>(QStringLiteral(":/quorvel/icons/images/ic_status_activated_15x15.png"));
    m_iconWaiting = std::make_unique<QIcon>(QStringLiteral(":/quorvel/signalIcons/images/ic_status_waiting_15x15.png"));

    setWindowTitle(QCoreApplication::applicationName());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setContentsMargins(2, 2, 2, 2);
    setMinimumSize(550, 500);
    resize(710, 500);

    auto *central = new QWidget(this);
    central->setAutoFillBackground(true);
    central->setBackgroundRole(QPalette::Mid);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    auto *container = new QWidget(central);
    centralLayout->addWidget(container);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);

    devicesTreeWidget = new COcaDevicesTreeWidget(container);
    devicesTreeWidget->setObjectName(QStringLiteral("devicesTreeWidget"));
    devicesTreeWidget->setRootIsDecorated(false);
    devicesTreeWidget->setColumnCount(6);
    devicesTreeWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    devicesTreeWidget->setSelectionMode(QAbstractItemView::NoSelection);
    devicesTreeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devicesTreeWidget->setAlternatingRowColors(true);
    devicesTreeWidget->setSortingEnabled(true);
    devicesTreeWidget->sortByColumn(ColumnId, Qt::AscendingOrder);
    devicesTreeWidget->setStyleSheet(QStringLiteral("QTreeView{border: 1px solid rgb(125,125,125);}"));
    // Sizes in pixels, as the style sizes its fonts, so that the header measures the same at
    // any font resolution.
    QFont headerFont = devicesTreeWidget->header()->font();
    headerFont.setPixelSize(SmallFontPixels);
    devicesTreeWidget->header()->setFont(headerFont);
    for (int column = 0; column < 6; ++column) {
        devicesTreeWidget->setColumnWidth(column, ColumnWidths[column]);
    }
    // The status texts and their icons measured in the tree's font, at any font resolution.
    devicesTreeWidget->setColumnWidth(ColumnStatus, qMax(ColumnWidths[ColumnStatus],
                                      CStatusDelegate::columnWidth(devicesTreeWidget->fontMetrics(),
                                                                   devicesTreeWidget->style())));
    devicesTreeWidget->setItemDelegateForColumn(ColumnProgress, new CProgressBarDelegate(this));
    devicesTreeWidget->setItemDelegateForColumn(ColumnStatus, new CStatusDelegate(this));
    layout->addWidget(devicesTreeWidget);

    m_helpOnStartFrame = frame(container);
    auto *helpLayout = new QVBoxLayout(m_helpOnStartFrame);
    auto *helpRow = new QHBoxLayout;
    helpLayout->addLayout(helpRow);
    m_helpOnStartLabel = new QLabel(m_helpOnStartFrame);
    openHelpViewerOnStartPushButton = new QPushButton(m_helpOnStartFrame);
    openHelpViewerOnStartPushButton->setObjectName(QStringLiteral("openHelpViewerOnStartPushButton"));
    openHelpViewerOnStartPushButton->setCheckable(true);
    openHelpViewerOnStartPushButton->setMinimumWidth(10);
    openHelpViewerOnStartPushButton->setMaximumWidth(10);
    helpRow->addWidget(m_helpOnStartLabel);
    helpRow->addWidget(openHelpViewerOnStartPushButton);
    helpRow->addStretch();
    layout->addWidget(m_helpOnStartFrame);

    m_noticeFrame = frame(container);
    auto *noticeLayout = new QVBoxLayout(m_noticeFrame);
    noticeLayout->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin);
    auto *noticeRow = new QHBoxLayout;
    m_noticeIconLabel = new QLabel(m_noticeFrame);
    m_noticeIconLabel->setPixmap(m_iconWarning->pixmap(16, 16));
    m_noticeCaptionLabel = new QLabel(m_noticeFrame);
    m_noticeCaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    noticeRow->addWidget(m_noticeIconLabel);
    noticeRow->addWidget(m_noticeCaptionLabel);
    noticeRow->addStretch();
    noticeLayout->addLayout(noticeRow);
    m_noticeTextLabel = new QLabel(m_noticeFrame);
    m_noticeTextLabel->setWordWrap(true);
    m_noticeTextLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    noticeLayout->addWidget(m_noticeTextLabel);
    layout->addWidget(m_noticeFrame);

    m_logMessageFrame = frame(container);
    auto *logLayout = new QVBoxLayout(m_logMessageFrame);
    logLayout->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin);
    auto *logRow = new QHBoxLayout;
    m_logCaptionLabel = new QLabel(m_logMessageFrame);
    saveLogPushButton = new QPushButton(m_logMessageFrame);
    saveLogPushButton->setObjectName(QStringLiteral("saveLogPushButton"));
    logRow->addWidget(m_logCaptionLabel);
    logRow->addStretch();
    logRow->addWidget(saveLogPushButton);
    logLayout->addLayout(logRow);
    m_logTextEdit = new QTextEdit(m_logMessageFrame);
    m_logTextEdit->setObjectName(QStringLiteral("logTextEdit"));
    m_logTextEdit->setReadOnly(true);
    m_logTextEdit->setBackgroundRole(QPalette::Mid);
    m_logTextEdit->setAutoFillBackground(true);
    QFont logFont = m_logTextEdit->font();
    logFont.setPixelSize(SmallFontPixels);
    m_logTextEdit->setFont(logFont);
    logLayout->addWidget(m_logTextEdit);
    layout->addWidget(m_logMessageFrame);

    m_infoFrame = frame(container);
    auto *infoLayout = new QHBoxLayout(m_infoFrame);
    infoLayout->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin);
    m_infoIconLabel = new QLabel(m_infoFrame);
    m_infoTextLabel = new QLabel(m_infoFrame);
    m_infoTextLabel->setObjectName(QStringLiteral("infoTextLabel"));
    // The hint without amplifiers runs over more than one line.
    m_infoTextLabel->setWordWrap(true);
    m_infoTextLabel->setTextFormat(Qt::PlainText);
    infoLayout->addWidget(m_infoIconLabel);
    infoLayout->addWidget(m_infoTextLabel, 1);
    layout->addWidget(m_infoFrame);

    m_buttonFrame = frame(container);
    m_buttonFrame->setBackgroundRole(QPalette::Button);
    m_buttonFrame->setAutoFillBackground(true);
    auto *buttonLayout = new QHBoxLayout(m_buttonFrame);
    buttonLayout->setContentsMargins(5, 10, 5, 10);
    buttonLayout->addStretch();
    startPushButton = new QPushButton(m_buttonFrame);
    startPushButton->setObjectName(QStringLiteral("startPushButton"));
    cancelOrCloseButton = new QPushButton(m_buttonFrame);
    cancelOrCloseButton->setObjectName(QStringLiteral("cancelOrCloseButton"));
    helpPushButton = new QPushButton(m_buttonFrame);
    helpPushButton->setObjectName(QStringLiteral("helpPushButton"));
    buttonLayout->addWidget(startPushButton);
    buttonLayout->addWidget(cancelOrCloseButton);
    buttonLayout->addWidget(helpPushButton);
    layout->addWidget(m_buttonFrame);
}

void CMainWindow::retranslateUi()
{
    m_helpOnStartLabel->setText(
        tr("Open Help system on start of %1 application").arg(QCoreApplication::applicationName()));
    m_noticeCaptionLabel->setText(tr("Note:"));
    m_logCaptionLabel->setText(tr("Log messages"));
    saveLogPushButton->setText(tr("Save log"));
    saveLogPushButton->setToolTip(tr("Save the logging information to a file."));
    startPushButton->setText(tr("Continue"));
    cancelOrCloseButton->setText(tr("Cancel"));
    helpPushButton->setText(tr("Help"));
    devicesTreeWidget->setHeaderLabels({ tr("ID"), tr("IP address"), tr("OCA connection"),
                                         tr("Firmware version"), tr("Status"), tr("Progress") });
}

} // namespace quorvel::TovanUpdate
