// The view header: layout, the update by mode, the edit button and the style reload.
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/CViewHeaderNameEdit.h"

#include "DataModel/view.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views {

using quorvel::Gui::CQuorvelStyle;

namespace {

constexpr int kStripeHeight = 3;
constexpr int kNameFont = 2;
constexpr int kInfoFont = 4;
const char *const kCloseIcon = ":/images/RemoteView/remoteViewClose_16x16.png";
const char *const kEditIcon = ":/images/RemoteView/remoteViewEdit_16x16.png";

CQuorvelStyle *appStyle()
{
    return qobject_cast<CQuorvelStyle *>(QApplication::style());
}

QIcon modeIcon(const char *path)
{
    return QIcon(CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
}

// When the stripe shows the highlight (online only; otherwise it is the Window colour).
enum class StripeRule {
    OnlineUnlessEditing,    // unless the edit button is checked
    Online,
    OnlineUnlessRemoteView, // unless the header belongs to a remote view
};

// One row of the update table: what the buttons, the stripe and the button panel do in a mode.
struct ModeRow
{
    ApplicationOperationMode mode;
    bool editShown;
    bool closeShown;
    StripeRule stripe;
    bool panelMargins;
};

constexpr ModeRow kModeRows[] = {
    { AOM_MonitoringOff, false, true, StripeRule::OnlineUnlessRemoteView, true },
    { AOM_Edit, false, true, StripeRule::OnlineUnlessRemoteView, true },
    { AOM_Rehearse, true, true, StripeRule::OnlineUnlessEditing, true },
    { AOM_Show, false, false, StripeRule::Online, false },
    { AOM_ShowNLock, false, false, StripeRule::Online, false },
};

} // namespace

CViewHeader::CViewHeader(QWidget *parent)
    : CStyleWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto *block = new QVBoxLayout;
    block->setContentsMargins(4, 3, 4, 0);
    block->setSpacing(0);
    m_stripe = new QWidget(this);
    m_stripe->setFixedHeight(kStripeHeight);
    m_stripe->setAutoFillBackground(true);
    block->addWidget(m_stripe);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_nameEdit = new CViewHeaderNameEdit(this);
    m_nameEdit->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    row->addWidget(m_infoLabel);
    row->addStretch();
    row->addWidget(m_nameEdit);
    block->addLayout(row);
    layout->addLayout(block, 1);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setBackgroundRole(QPalette::Mid);
    m_buttonPanel->setAutoFillBackground(true);
    m_buttonLayout = new QHBoxLayout(m_buttonPanel);
    m_buttonLayout->setSpacing(0);
    m_buttonLayout->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_buttonLayout->setContentsMargins(2, 0, 0, 2);
    m_closeButton = new QPushButton(m_buttonPanel);
    m_closeButton->setIcon(modeIcon(kCloseIcon));
    m_buttonLayout->addWidget(m_closeButton);
    layout->addWidget(m_buttonPanel);

    const int height = style()->pixelMetric(CQuorvelStyle::PM_ViewHeaderHeight);
    setMinimumHeight(height);
    setMaximumHeight(height);

    connect(m_closeButton, &QPushButton::clicked, this, &CViewHeader::onCloseClicked);
    connect(m_nameEdit, &CViewHeaderNameEdit::nameEditFinished, this, &CViewHeader::onNameEditFinished);
    updateStyleSettings(appStyle());
}

QString CViewHeader::displayName() const
{
    return m_nameEdit ? m_nameEdit->text() : QString();
}

void CViewHeader::setDisplayName(const QString &name)
{
    m_nameEdit->setText(name);
    m_nameEdit->updateGeometry();
}

void CViewHeader::setAdditionalInformation(const QString &text)
{
    m_infoLabel->setText(text);
}

void CViewHeader::setViewRenameable(bool renameable)
{
    m_nameEdit->setRenameable(renameable);
}

bool CViewHeader::isEditable() const
{
    // Unsigned: the unset mode (-1) is above every mode, so the button decides.
    if (static_cast<unsigned int>(m_opMode) < 2)
        return true;
    return m_editButton && m_editButton->isChecked();
}

bool CViewHeader::isEditButtonEnabled() const
{
    return m_editButton && m_editButton->isEnabled();
}

void CViewHeader::setEditButtonEnabled(bool enabled)
{
    if (m_editButton)
        m_editButton->setEnabled(enabled);
}

void CViewHeader::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode newMode)
{
    if (int(newMode) == m_opMode)
        return;
    m_opMode = int(newMode);
    updateUi();
}

void CViewHeader::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode newMode)
{
    if (int(newMode) == m_onlineMode)
        return;
    m_onlineMode = int(newMode);
    updateUi();
}

void CViewHeader::setEditButtonCreate(bool create)
{
    if (create && m_editButton == nullptr) {
        m_editButton = new QPushButton(m_buttonPanel);
        m_editButton->setIcon(modeIcon(kEditIcon));
        m_editButton->setCheckable(true);
        m_editButton->setEnabled(false);
        m_editButton->hide();
        connect(m_editButton, &QPushButton::clicked, this, &CViewHeader::onEditClicked);
        m_buttonLayout->insertWidget(0, m_editButton);
        // A button made after the mode arrived (the central widget makes it after passing the
        // modes) follows that mode at once; without a mode it stays hidden and disabled.
        updateUi();
    } else if (!create && m_editButton) {
        m_buttonLayout->removeWidget(m_editButton);
        disconnect(m_editButton, nullptr, this, nullptr);
        delete m_editButton;
        m_editButton = nullptr;
    }
}

QColor CViewHeader::highlightColor() const
{
    if (const CQuorvelStyle *style = appStyle())
        return style->colorPalette()->colorPair(HighlightPaletteEntry).fillColor();
    return QColor(Qt::green);
}

void CViewHeader::setStripeColor(const QColor &color)
{
    QPalette p = QApplication::palette();
    p.setBrush(QPalette::Window, QBrush(color, Qt::SolidPattern));
    m_stripe->setPalette(p);
}

void CViewHeader::updateUi()
{
    const ModeRow *row = std::find_if(std::begin(kModeRows), std::end(kModeRows),
                                      [this](const ModeRow &r) { return int(r.mode) == m_opMode; });
    if (row == std::end(kModeRows))
        return; // no mode yet: everything stays as it is
    bool highlighted = m_onlineMode == AOOM_Online;
    switch (row->stripe) {
    case StripeRule::OnlineUnlessEditing:
        highlighted = highlighted && !(m_editButton && m_editButton->isChecked());
        break;
    case StripeRule::OnlineUnlessRemoteView: {
        const QWidget *view = parentWidget();
        highlighted = highlighted && !(view && view->property("viewType").toInt() == DataModel::VT_RemoteView);
        break;
    }
    case StripeRule::Online:
        break;
    }
    if (m_editButton) {
        m_editButton->setVisible(row->editShown);
        m_editButton->setEnabled(row->editShown);
    }
    m_closeButton->setVisible(row->closeShown);
    m_closeButton->setEnabled(row->closeShown);
    setStripeColor(highlighted ? highlightColor() : QApplication::palette().color(QPalette::Window));
    if (row->panelMargins)
        m_buttonLayout->setContentsMargins(2, 0, 0, 2);
    else
        m_buttonLayout->setContentsMargins(0, 0, 0, 0);
}

void CViewHeader::reloadIcons()
{
    m_closeButton->setIcon(modeIcon(kCloseIcon));
    if (m_editButton)
        m_editButton->setIcon(modeIcon(kEditIcon));
}

void CViewHeader::updateStyleSettings(CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (style == nullptr)
        style = appStyle();
    if (m_nameEdit == nullptr)
        return; // during construction of the base
    reloadIcons();
    QPalette p = m_nameEdit->palette();
    p.setColor(QPalette::Dark, QApplication::palette().color(QPalette::Window));
    m_nameEdit->setPalette(p);
    if (style) {
        m_nameEdit->setFont(style->font(kNameFont));
        m_infoLabel->setFont(style->font(kInfoFont));
    }
    updateUi();
}

void CViewHeader::updateStyleSettings()
{
    updateStyleSettings(appStyle());
}

void CViewHeader::onCloseClicked()
{
    emit closeClicked();
}

void CViewHeader::onEditClicked(bool checked)
{
    updateUi();
    emit editClicked(checked);
}

void CViewHeader::onNameEditFinished()
{
    emit viewNameEdited();
}

} // namespace P7742::GUI::Views
