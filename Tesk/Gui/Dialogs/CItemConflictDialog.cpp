#include "Gui/Dialogs/CItemConflictDialog.h"

#include "CPushButton.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Text.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::ItemConflictDialog {

CItemConflictDialog::CItemConflictDialog(const QList<unsigned long long> &conflictedItemList, QWidget *parent)
    : CDialog(480, 260, true, parent)
{
    createModel(conflictedItemList);
    setupUi();
    retranslateUi();
}

CItemConflictDialog::~CItemConflictDialog() = default;

void CItemConflictDialog::createModel(const QList<unsigned long long> &items)
{
    m_model = new QStandardItemModel(items.size(), 3, this);
    m_model->setHorizontalHeaderLabels({ tr("View name"), tr("Control type"), tr("Control name") });
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr)
        return;
    for (int row = 0; row < items.size(); ++row) {
        DataModel::CRemoteControlRecord item(DataModel::VM_ParentId | DataModel::VM_Type | DataModel::VM_Name);
        item.setUniqueId(QVariant(items.at(row)));
        if (!controller->getRecord(&item))
            continue;
        DataModel::CViewPropertiesRecord view(DataModel::VM_Name);
        view.setUniqueId(QVariant(item.viewId()));
        if (!controller->getRecord(&view))
            continue;
        m_model->setData(m_model->index(row, 0), view.displayName(), Qt::EditRole);
        m_model->setData(m_model->index(row, 1), P7742Text::remoteItemName(item.controlType()), Qt::EditRole);
        m_model->setData(m_model->index(row, 2), item.displayName(), Qt::EditRole);
    }
}

void CItemConflictDialog::setupUi()
{
    setWindowModality(Qt::ApplicationModal);

    auto *icon = new QLabel(this);
    icon->setPixmap(
        DialogSupport::statusPixmap(QStringLiteral(":/quorvel/icons/images/ic_status_warning_32x32.png"), 32));
    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *textColumn = new QVBoxLayout;
    textColumn->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textColumn->setSpacing(0);
    textColumn->addWidget(message);
    auto *header = new QHBoxLayout;
    header->setAlignment(Qt::AlignLeft);
    header->setSpacing(10);
    header->addWidget(icon);
    header->addLayout(textColumn);

    m_list = new QTreeView(this);
    DialogSupport::shadowAsButton(m_list);
    m_list->setFixedHeight(120);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setAlternatingRowColors(false);
    m_list->setModel(m_model);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_list->resizeColumnToContents(column);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addLayout(header);
    content->addWidget(m_list, 0, Qt::AlignBottom);
    setLayout(content);

    m_okButton = new quorvel::Gui::CPushButton(this);
    addButton(m_okButton, QDialogButtonBox::RejectRole);
    m_okButton->setFocus();
}

void CItemConflictDialog::retranslateUi()
{
    findChild<QLabel *>(QStringLiteral("message"))
        ->setText(tr("Switching to %1 mode is not permitted as long as there are conflicting remote controls. "
                     "\n\nPlease resolve the conflicts listed below and try again.")
                      .arg(P7742Text::show()));
    m_list->setToolTip(tr("List of conflicting remote controls"));
    m_okButton->setText(tr("OK"));
    setWindowTitle(tr("Conflicting remote controls"));
}

} // namespace P7742::GUI::Dialogs::ItemConflictDialog
