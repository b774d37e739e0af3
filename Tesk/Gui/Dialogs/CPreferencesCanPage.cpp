// The preferences dialog's CAN page: master and data rate, and the list of dedicated
// Ethernet-to-CAN box addresses with its pending new row.
#include "Gui/Dialogs/CPreferencesDialog.h"

#include "Gui/CTableView.h"
#include "Gui/Dialogs/DialogSupport.h"

#include "Controller/AGuiInterface.h"
#include "MessageBoxButtons.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace P7742::GUI::Dialogs::PreferencesDialog {

namespace {

// The values the page stores.
constexpr int kCanMasterPrimary = 1;
constexpr int kCanMasterSecondary = 2;
constexpr int kCanRateHigh = 100;
constexpr int kCanRateMedium = 50;
constexpr int kCanRateLow = 15;

enum AddressColumn : int { AC_Address = 0, AC_Note = 1 };

// What the empty address field reads back, and so the address cell of a pending row.
const char kPendingAddressText[] = "...";

QRadioButton *canRadio(QWidget *parent)
{
    auto *button = new QRadioButton(parent);
    button->setMinimumSize(144, 26);
    return button;
}

// A row of buttons in a widget of its own, one exclusive group, ending in a stretch.
QWidget *canRadioRow(QWidget *parent, std::initializer_list<QRadioButton **> buttons)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(row);
    for (QRadioButton **button : buttons) {
        *button = canRadio(row);
        group->addButton(*button);
        layout->addWidget(*button);
    }
    layout->addStretch();
    return row;
}

QLabel *wrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *iconButton(QWidget *parent, const char *image)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(image),
                                                                     quorvel::Gui::CQuorvelStyle::ColorMode(0))));
    return button;
}

} // namespace

void CPreferencesDialog::setupCanWidget()
{
    m_canPage = makePage("PrefCanWidget", true);
    auto *layout = new QVBoxLayout(m_canPage);
    layout->setContentsMargins(10, 10, 10, 0);
    m_canHeading = wrappedLabel(m_canPage);
    layout->addWidget(m_canHeading);
    layout->addSpacing(20);
    m_canMasterText = wrappedLabel(m_canPage);
    layout->addWidget(m_canMasterText);
    layout->addWidget(canRadioRow(m_canPage, { &m_rbPrimary, &m_rbSecondary }));
    layout->addSpacing(30);
    m_canRateText = wrappedLabel(m_canPage);
    layout->addWidget(m_canRateText);
    layout->addWidget(canRadioRow(m_canPage, { &m_rbHigh, &m_rbMedium, &m_rbLow }));
    layout->addSpacing(20);
    m_addressHeading = wrappedLabel(m_canPage);
    layout->addWidget(m_addressHeading);

    auto *block = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *frame = new QFrame(m_canPage);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    frame->setBackgroundRole(QPalette::Mid);
    frame->setForegroundRole(QPalette::Button);
    frame->setAutoFillBackground(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    m_addressModel = new QStandardItemModel(0, 2, this);
    m_addressTable = new CTableView(frame);
    m_addressTable->setObjectName(QStringLiteral("dedicatedOstraAddrTable"));
    m_addressTable->setModel(m_addressModel);
    m_addressTable->setColumnSizeParams(AC_Address, 100, 50);
    m_addressTable->setColumnSizeParams(AC_Note, 200, -1);
    m_addressTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_addressTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_addressTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_addressTable->setAlternatingRowColors(false);
    m_addressTable->setSortingEnabled(true);
    m_addressTable->sortByColumn(AC_Address, Qt::AscendingOrder);
    frameLayout->addWidget(m_addressTable, 0, Qt::AlignTop);
    left->addWidget(frame);
    auto *fields = new QHBoxLayout;
    m_lnedtIpAddress = new QLineEdit(m_canPage);
    m_lnedtIpAddress->setObjectName(QStringLiteral("dedicatedOstraIpAddr"));
    m_lnedtIpAddress->setInputMask(QStringLiteral("000.000.000.000; "));
    m_lnedtIpAddress->setMinimumHeight(30);
    m_lnedtIpAddress->setFixedWidth(150);
    m_lnedtIpAddress->installEventFilter(this);
    m_lnedtNote = new QLineEdit(m_canPage);
    m_lnedtNote->setObjectName(QStringLiteral("dedicatedOstraNote"));
    m_lnedtNote->setMinimumHeight(30);
    fields->addWidget(m_lnedtIpAddress);
    fields->addWidget(m_lnedtNote);
    left->addLayout(fields);
    block->addLayout(left);
    auto *right = new QVBoxLayout;
    m_btnAddAddress = iconButton(m_canPage, ":images/ic_circle_add.png");
    m_btnAddAddress->setObjectName(QStringLiteral("dedicatedOstraAdd"));
    m_btnRemoveAddress = iconButton(m_canPage, ":images/delete_14x14.png");
    m_btnRemoveAddress->setObjectName(QStringLiteral("dedicatedOstraRemove"));
    right->addWidget(m_btnAddAddress);
    right->addWidget(m_btnRemoveAddress);
    right->addStretch();
    block->addLayout(right);
    layout->addLayout(block);
    layout->addStretch();
    QWidget::setTabOrder(m_lnedtIpAddress, m_lnedtNote);
    retranslateCanWidget();

    switch (m_editedPreferences.canMaster()) {
    case kCanMasterSecondary:
        m_rbSecondary->setChecked(true);
        break;
    case kCanMasterPrimary:
        m_rbPrimary->setChecked(true);
        break;
    default:
        break;
    }
    switch (m_editedPreferences.canDataRate()) {
    case kCanRateLow:
        m_rbLow->setChecked(true);
        break;
    case kCanRateMedium:
        m_rbMedium->setChecked(true);
        break;
    case kCanRateHigh:
        m_rbHigh->setChecked(true);
        break;
    default:
        break;
    }
    for (const DataModel::CDedicatedOstraAddress &entry : m_editedPreferences.listDedicatedOstraAddr())
        m_addressModel->appendRow({ new QStandardItem(entry.address()), new QStandardItem(entry.note()) });
    m_addressModel->sort(AC_Address, Qt::AscendingOrder);
    m_newDedicatedOstraAddrPending = false;
    updateDedicatedOstraAddrControl();

    for (QRadioButton *button : { m_rbPrimary, m_rbSecondary, m_rbHigh, m_rbMedium, m_rbLow })
        connect(button, &QRadioButton::clicked, this, [this] { onCanWdgtSettingsChanged(); });
    connect(m_addressTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPreferencesDialog::onDedicatedOstraAddrTableSelectionChanged);
    connect(m_lnedtIpAddress, &QLineEdit::editingFinished, this,
            &CPreferencesDialog::onLnedtDedicatedOstraIpAddrEditingFinished);
    connect(m_lnedtNote, &QLineEdit::editingFinished, this, &CPreferencesDialog::onLnedtDedicatedOstraNoteEditingFinised);
    connect(m_btnAddAddress, &QPushButton::clicked, this, &CPreferencesDialog::onBtnAddDedicatedOstraAddrClicked);
    connect(m_btnRemoveAddress, &QPushButton::clicked, this, &CPreferencesDialog::onBtnRemoveDedicatedOstraAddrClicked);
}

void CPreferencesDialog::retranslateCanWidget()
{
    const QString app = QCoreApplication::applicationName();
    m_canHeading->setText(tr("Define all CAN settings for %1:").arg(app));
    m_canMasterText->setText(tr("Configure %1 as primary or secondary master (Secondary is recommended):").arg(app));
    m_rbPrimary->setText(tr("Primary"));
    m_rbPrimary->setToolTip(tr("Set %1 as primary master \nin your CAN network.").arg(app));
    m_rbSecondary->setText(tr("Secondary"));
    m_rbSecondary->setToolTip(tr("Set %1 as secondary master \nin your CAN network (recommended).").arg(app));
    m_canRateText->setText(tr("Set the data rate used for the CAN network (High is recommended):"));
    m_rbHigh->setText(tr("High"));
    m_rbHigh->setToolTip(tr("Set the data rate used for the \nCAN network to high (recommended)."));
    m_rbMedium->setText(tr("Medium"));
    m_rbMedium->setToolTip(tr("Set the data rate used for the \nCAN network to medium."));
    m_rbLow->setText(tr("Low"));
    m_rbLow->setToolTip(tr("Set the data rate used for the \nCAN network to low."));
    m_addressHeading->setText(tr("Dedicated Ostra addresses:"));
    m_addressModel->setHorizontalHeaderLabels({ tr("IP address"), tr("Notes") });
    m_addressTable->setToolTip(tr("List of dedicated IP addresses to be used for scanning CAN interfaces."));
    m_lnedtIpAddress->setToolTip(tr("IP address for the Ostra interface."));
    m_lnedtNote->setToolTip(tr("Note for the Ostra interface."));
    m_btnAddAddress->setToolTip(tr("Add a new Ostra to the list of dedicated Ostra interfaces."));
    m_btnRemoveAddress->setToolTip(tr("Remove the selected Ostra from the list of dedicated Ostra interfaces."));
}

void CPreferencesDialog::onCanWdgtSettingsChanged()
{
    if (m_rbPrimary->isChecked())
        m_editedPreferences.setCanMaster(kCanMasterPrimary);
    if (m_rbSecondary->isChecked())
        m_editedPreferences.setCanMaster(kCanMasterSecondary);
    if (m_rbHigh->isChecked())
        m_editedPreferences.setCanDataRate(kCanRateHigh);
    if (m_rbMedium->isChecked())
        m_editedPreferences.setCanDataRate(kCanRateMedium);
    if (m_rbLow->isChecked())
        m_editedPreferences.setCanDataRate(kCanRateLow);
}

int CPreferencesDialog::selectedAddressRow() const
{
    const QModelIndexList rows = m_addressTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CPreferencesDialog::updateDedicatedOstraAddrControl()
{
    const bool selected = m_addressTable->selectionModel()->hasSelection();
    for (QWidget *control : { static_cast<QWidget *>(m_btnRemoveAddress), static_cast<QWidget *>(m_lnedtIpAddress),
                              static_cast<QWidget *>(m_lnedtNote) })
        control->setEnabled(selected);
    if (!selected) {
        m_lnedtIpAddress->clear();
        m_lnedtNote->clear();
    }
    m_btnAddAddress->setEnabled(!m_newDedicatedOstraAddrPending);
    m_addressTable->setSelectionMode(m_newDedicatedOstraAddrPending ? QAbstractItemView::NoSelection
                                                                    : QAbstractItemView::SingleSelection);
}

void CPreferencesDialog::onDedicatedOstraAddrTableSelectionChanged(QItemSelection selected, QItemSelection)
{
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty()) {
        const int row = indexes.first().row();
        m_lnedtIpAddress->setText(m_addressModel->item(row, AC_Address)->text());
        m_lnedtNote->setText(m_addressModel->item(row, AC_Note)->text());
    }
    updateDedicatedOstraAddrControl();
}

void CPreferencesDialog::onBtnAddDedicatedOstraAddrClicked()
{
    m_addressModel->appendRow({ new QStandardItem(QString::fromLatin1(kPendingAddressText)), new QStandardItem() });
    const QModelIndex first = m_addressModel->index(m_addressModel->rowCount() - 1, AC_Address);
    m_addressTable->setCurrentIndex(first);
    m_addressTable->scrollTo(first, QAbstractItemView::EnsureVisible);
    m_newDedicatedOstraAddrPending = true;
    updateDedicatedOstraAddrControl();
    m_lnedtIpAddress->setText(QString::fromLatin1(kOstraDefaultIpAddress));
    m_lnedtIpAddress->setFocus(Qt::OtherFocusReason);
}

int CPreferencesDialog::askAboutAddress(const QString &text, const QString &title, int buttons)
{
    CMessageBoxButtons::StandardButtons answer = CMessageBoxButtons::StandardButtons(buttons);
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->displayMessage(text, title, answer, Controller::AGuiInterface::MT_Critical);
    return int(answer);
}

void CPreferencesDialog::focusIpField()
{
    m_lnedtIpAddress->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

void CPreferencesDialog::onLnedtDedicatedOstraIpAddrEditingFinished()
{
    const int row = selectedAddressRow();
    if (row < 0)
        return;
    const QString previous = m_addressModel->item(row, AC_Address)->text();
    const QString text = normalizeIpV4(m_lnedtIpAddress->text());
    if (text != m_lnedtIpAddress->text())
        m_lnedtIpAddress->setText(text);
    const QString invalid = tr("The IP address '%1' is invalid, only numbers from 0 to 255 are valid for each section.\n"
                               "Press OK to edit the IP address.\n")
                                .arg(text);
    const int okCancel = int(CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel);
    if (m_newDedicatedOstraAddrPending) {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == m_btnRemoveAddress || focus == m_cancelButton))
            return;
        if (!isValidIpV4(text)) {
            const QString message = invalid + tr("Press Cancel to abort the adding of the new entry.");
            if (askAboutAddress(message, tr("Invalid IP address"), okCancel) == int(CMessageBoxButtons::Cancel)) {
                m_addressModel->removeRow(row);
                m_newDedicatedOstraAddrPending = false;
                updateDedicatedOstraAddrControl();
            } else {
                focusIpField();
            }
            return;
        }
    }
    if (text == previous)
        return;
    if (!isValidIpV4(text)) {
        const QString message = invalid + tr("Press Cancel to revert to the previous IP address.");
        if (askAboutAddress(message, tr("Invalid IP address"), okCancel) == int(CMessageBoxButtons::Cancel))
            m_lnedtIpAddress->setText(previous);
        else
            focusIpField();
        return;
    }
    for (int other = 0; other < m_addressModel->rowCount(); ++other) {
        if (other != row && m_addressModel->item(other, AC_Address)->text() == text) {
            askAboutAddress(tr("IP address '%1' has already been used.").arg(text), tr("Error changing IP address"),
                            int(CMessageBoxButtons::Ok));
            m_lnedtIpAddress->setText(previous);
            return;
        }
    }
    m_addressModel->item(row, AC_Address)->setText(text);
    const DataModel::CDedicatedOstraAddress entry(text, m_addressModel->item(row, AC_Note)->text());
    if (m_newDedicatedOstraAddrPending) {
        m_editedPreferences.addDedicatedOstraAddr(entry);
        m_newDedicatedOstraAddrPending = false;
        updateDedicatedOstraAddrControl();
    } else {
        m_editedPreferences.changeDedicatedOstraAddr(previous, entry);
    }
    resortAddressTable();
}

void CPreferencesDialog::onLnedtDedicatedOstraNoteEditingFinised()
{
    const int row = selectedAddressRow();
    if (row < 0)
        return;
    m_addressModel->item(row, AC_Note)->setText(m_lnedtNote->text());
    const QString address = m_addressModel->item(row, AC_Address)->text();
    if (isValidIpV4(address))
        m_editedPreferences.changeDedicatedOstraAddr(address, DataModel::CDedicatedOstraAddress(address, m_lnedtNote->text()));
    if (!m_newDedicatedOstraAddrPending)
        resortAddressTable();
}

void CPreferencesDialog::onBtnRemoveDedicatedOstraAddrClicked()
{
    QList<int> rows;
    for (const QModelIndex &index : m_addressTable->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows)) {
        m_editedPreferences.removeDedicatedOstraAddr(m_addressModel->item(row, AC_Address)->text());
        m_addressModel->removeRow(row);
    }
    if (m_newDedicatedOstraAddrPending) {
        m_newDedicatedOstraAddrPending = false;
        updateDedicatedOstraAddrControl();
    }
}

void CPreferencesDialog::resortAddressTable()
{
    const QHeaderView *header = m_addressTable->horizontalHeader();
    m_addressModel->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

QString CPreferencesDialog::normalizeIpV4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return text;
    QStringList values;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || uint(value) > 255)
            return text;
        values << QString::number(value);
    }
    return values.join(QLatin1Char('.'));
}

bool CPreferencesDialog::isValidIpV4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace P7742::GUI::Dialogs::PreferencesDialog
