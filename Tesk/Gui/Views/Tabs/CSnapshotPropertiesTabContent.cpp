// The snapshot properties' editing surface: fields, hint lines, the view tiles and the rule of
// which views may be stored.
#include "Gui/Views/Tabs/CSnapshotPropertiesTabContent.h"

#include "Gui/Views/Tabs/UserHint.h"

#include "Gui/CGuiInterface.h"
#include "Gui/CMiniViewManager.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"

#include "CLabel.h"
#include "CQuorvelStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

using DataModel::CRemoteControlRecord;
using DataModel::CViewPropertiesRecord;

namespace SnapshotContentParts {

constexpr int kUserViewType = 1000;
constexpr quint64 kViewMembers = DataModel::VM_Type | DataModel::VM_Status;                   // 0xa0000
constexpr quint64 kItemStoreTestMembers = 0x1000000000ULL | kViewMembers | DataModel::VM_Flags; // 0x10000a0040
constexpr quint64 kItemViewMembers = DataModel::VM_Status | DataModel::VM_ParentId | DataModel::VM_Flags; // 0x28040
// isSupportedForControlSettings: storable, or not a write control (ignored).
constexpr int kStorable = 0;
constexpr int kNotAWriteControl = 1;

CGuiInterface *gui()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

bool readView(quint64 viewId, CViewPropertiesRecord &record)
{
    Controller::AController *controller = CApplication::controller();
    record.setValidMembers(kViewMembers);
    record.setUniqueId(QVariant::fromValue<qulonglong>(viewId));
    return controller && controller->getRecord(&record);
}

QHBoxLayout *hintLine(QLabel *icon, quorvel::Gui::CLabel *text)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(icon, 0);
    line->addWidget(text, 1);
    return line;
}

} // namespace SnapshotContentParts

CSnapshotPropertiesTabContent::CSnapshotPropertiesTabContent(QWidget *parent)
    : CStyleWidget(parent)
{
    setupUi();
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    // Views that exist already get their tiles as a view-added notice would give them.
    QList<quint64> viewIds;
    if (Controller::AController *controller = CApplication::controller())
        controller->listValueRecordIdentifiers(Controller::DG_View, viewIds);
    for (quint64 viewId : qAsConst(viewIds))
        addTile(viewId);
}

CSnapshotPropertiesTabContent::~CSnapshotPropertiesTabContent() = default;

void CSnapshotPropertiesTabContent::setupUi()
{
    m_nameEdit = new QLineEdit(this);
    m_createdOnEdit = new QLineEdit(this);
    m_createdOnEdit->setEnabled(false);
    m_commentEdit = new QPlainTextEdit(this);
    m_commentEdit->setMaximumHeight(80);
    m_commentEdit->setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_commentEdit->setAutoFillBackground(true);
    m_nameHintIcon = new QLabel(this);
    m_nameHintText = new quorvel::Gui::CLabel(this);
    m_viewsHintIcon = new QLabel(this);
    m_viewsHintText = new quorvel::Gui::CLabel(this);
    m_viewsLabel = new QLabel(tr("Views"), this);
    m_selectAllButton = new QPushButton(tr("Select all"), this);
    m_selectAllButton->setCheckable(true);
    m_selectAllButton->setMinimumWidth(60);
    m_selectAllButton->setToolTip(tr("Select all available views."));
    m_miniViewManager = new CMiniViewManager(SnapshotContentParts::gui());
    m_miniViewManager->setAutoFillBackground(true);
    m_viewsScrollArea = new QScrollArea(this);
    m_viewsScrollArea->setWidgetResizable(true);
    m_viewsScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_viewsScrollArea->setFrameShape(QFrame::NoFrame);
    m_viewsScrollArea->setWidget(m_miniViewManager);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 9);
    grid->setSpacing(10);
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addLayout(SnapshotContentParts::hintLine(m_nameHintIcon, m_nameHintText), 0, 2, 1, 4, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Created on"), this), 1, 0);
    grid->addWidget(m_createdOnEdit, 1, 1);
    grid->addWidget(new QLabel(tr("Comment"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_commentEdit, 2, 1);
    grid->addLayout(SnapshotContentParts::hintLine(m_viewsHintIcon, m_viewsHintText), 3, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(m_selectAllButton, 3, 4);
    grid->addWidget(m_viewsLabel, 4, 0, Qt::AlignTop);
    grid->addWidget(m_viewsScrollArea, 4, 1, 1, 4);
    const int columnStretch[] = { 0, 5, 0, 4, 0 };
    const int rowStretch[] = { 0, 0, 0, 1, 15 };
    for (int i = 0; i < 5; ++i) {
        grid->setColumnStretch(i, columnStretch[i]);
        grid->setRowStretch(i, rowStretch[i]);
    }

    connect(m_nameEdit, &QLineEdit::textChanged, this, &CSnapshotPropertiesTabContent::nameTextChanged);
    connect(m_commentEdit, &QPlainTextEdit::textChanged, this, &CSnapshotPropertiesTabContent::commentTextChanged);
    connect(m_selectAllButton, &QPushButton::clicked, this, &CSnapshotPropertiesTabContent::onSelectAllClicked);
    connect(m_miniViewManager, &CMiniViewManager::miniViewClicked, this,
            &CSnapshotPropertiesTabContent::onMiniViewSelected);
}

QString CSnapshotPropertiesTabContent::snapshotName() const
{
    return m_nameEdit->text();
}

QString CSnapshotPropertiesTabContent::snapshotComment() const
{
    return m_commentEdit->toPlainText();
}

QList<quint64> CSnapshotPropertiesTabContent::selectedViews() const
{
    return m_miniViewManager->listViewIdsSelected();
}

void CSnapshotPropertiesTabContent::setName(const QString &text)
{
    const QSignalBlocker blocker(m_nameEdit);
    m_nameEdit->setText(text);
}

void CSnapshotPropertiesTabContent::setCreatedOn(const QString &text)
{
    const QSignalBlocker blocker(m_createdOnEdit);
    m_createdOnEdit->setText(text);
}

void CSnapshotPropertiesTabContent::setComment(const QString &text)
{
    const QSignalBlocker blocker(m_commentEdit);
    m_commentEdit->setPlainText(text);
}

void CSnapshotPropertiesTabContent::setNameEnable(bool enable)
{
    const QSignalBlocker blocker(m_nameEdit);
    m_nameEdit->setEnabled(enable);
}

void CSnapshotPropertiesTabContent::setCommentEnable(bool enable)
{
    m_commentEdit->setEnabled(enable);
}

void CSnapshotPropertiesTabContent::setNameSelection(int start, int length)
{
    if (length <= 0)
        m_nameEdit->selectAll();
    else
        m_nameEdit->setSelection(start, length);
}

void CSnapshotPropertiesTabContent::setNameHint(const QString &text, MessageType type)
{
    showUserHint(m_nameHintIcon, m_nameHintText, text, type);
}

void CSnapshotPropertiesTabContent::setSelectedViewsHint(const QString &text, MessageType type)
{
    showUserHint(m_viewsHintIcon, m_viewsHintText, text, type);
}

void CSnapshotPropertiesTabContent::setSelectedViewsVisible(bool visible)
{
    m_viewsLabel->setVisible(visible);
    m_selectAllButton->setVisible(visible);
    m_viewsScrollArea->setVisible(visible);
}

void CSnapshotPropertiesTabContent::setSelectedViews(const QList<quint64> &viewIds)
{
    const QList<quint64> before = selectedViews();
    {
        const QSignalBlocker blocker(m_miniViewManager);
        for (quint64 id : m_miniViewManager->listViewIds()) {
            if (CMiniView *tile = m_miniViewManager->miniView(id))
                tile->setChecked(viewIds.contains(id));
        }
    }
    {
        const QSignalBlocker blocker(this);
        onMiniViewSelected(0);
    }
    if (before != viewIds)
        emit viewSelectionChanged();
}

bool CSnapshotPropertiesTabContent::checkViewAvailability(quint64 viewId) const
{
    Controller::AController *controller = CApplication::controller();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    Controller::CSnapshotManager *snapshots = Controller::CSnapshotManager::getInstance();
    CViewPropertiesRecord view;
    if (!remote || !snapshots || !SnapshotContentParts::readView(viewId, view)
        || int(view.viewType()) != SnapshotContentParts::kUserViewType || !view.isInUse())
        return false;
    const QList<quint64> items = remote->listRemoteItemIds(viewId);
    if (items.isEmpty())
        return false;
    for (quint64 itemId : items) {
        CRemoteControlRecord item(SnapshotContentParts::kItemStoreTestMembers);
        item.setUniqueId(QVariant::fromValue<qulonglong>(itemId));
        if (!controller->getRecord(&item))
            continue;
        const int answer = snapshots->isSupportedForControlSettings(item);
        if (answer != SnapshotContentParts::kStorable && answer != SnapshotContentParts::kNotAWriteControl)
            return false;
    }
    return true;
}

void CSnapshotPropertiesTabContent::updateViewAvailibility(quint64 viewId)
{
    CMiniView *tile = m_miniViewManager->miniView(viewId);
    if (!tile)
        return;
    const bool available = checkViewAvailability(viewId);
    if (tile->isEnabled() && tile->isChecked() && !available)
        tile->click();
    if (tile->isEnabled() != available)
        tile->setEnabled(available);
}

void CSnapshotPropertiesTabContent::onMiniViewSelected(qulonglong)
{
    {
        const QSignalBlocker blocker(m_selectAllButton);
        m_selectAllButton->setChecked(selectedViews().size() == m_miniViewManager->listViewIds().size());
    }
    emit viewSelectionChanged();
}

void CSnapshotPropertiesTabContent::onSelectAllClicked(bool checked)
{
    {
        const QSignalBlocker blocker(m_miniViewManager);
        for (quint64 id : m_miniViewManager->listViewIds()) {
            CMiniView *tile = m_miniViewManager->miniView(id);
            if (tile && tile->isEnabled())
                tile->setChecked(checked);
        }
    }
    emit viewSelectionChanged();
}

void CSnapshotPropertiesTabContent::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    const QFont font = style ? QFont(style->font(11)) : QFont();
    if (m_nameHintText) {
        m_nameHintText->setFont(font);
        m_viewsHintText->setFont(font);
    }
    if (m_commentEdit) {
        QPalette palette = m_commentEdit->palette();
        const QPalette &own = this->palette();
        palette.setBrush(QPalette::All, QPalette::Base, QBrush(own.color(QPalette::Dark)));
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(own.color(QPalette::AlternateBase)));
        m_commentEdit->setPalette(palette);
    }
}

void CSnapshotPropertiesTabContent::addTile(quint64 viewId)
{
    CViewPropertiesRecord view;
    if (!SnapshotContentParts::readView(viewId, view) || int(view.viewType()) != SnapshotContentParts::kUserViewType)
        return;
    m_miniViewManager->addMiniView(viewId, CMiniView::ViewObjects(CMiniView::VO_Name | CMiniView::VO_Icon), true,
                                   checkViewAvailability(viewId));
}

void CSnapshotPropertiesTabContent::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_View)
        addTile(id.toULongLong());
}

void CSnapshotPropertiesTabContent::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type == DT_View)
        m_miniViewManager->removeMiniView(id.toULongLong());
}

void CSnapshotPropertiesTabContent::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers,
                                                  QVariant extra)
{
    m_miniViewManager->onDataChanged(type, id, changedMembers, extra);
    if (!(changedMembers & DataModel::VM_Status))
        return;
    if (type == DT_View) {
        updateViewAvailibility(id.toULongLong());
    } else if (type == DT_RemoteItem) {
        Controller::AController *controller = CApplication::controller();
        CRemoteControlRecord item(SnapshotContentParts::kItemViewMembers);
        item.setUniqueId(id);
        if (controller && controller->getRecord(&item))
            updateViewAvailibility(item.viewId());
    }
}

void CSnapshotPropertiesTabContent::onDataRemoved(DataType, const QVariant &, QVariant)
{
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
