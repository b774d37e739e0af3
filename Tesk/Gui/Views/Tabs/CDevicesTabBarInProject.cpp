// The project list's bar: layout, texts, counts and icons.
#include "CDevicesTabBarInProject.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace DevicesTabBarInProjectParts {

quorvel::Gui::CPushButton *makeButton(QWidget *parent, const char *name, int maximumWidth)
{
    auto *button = new quorvel::Gui::CPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumWidth(maximumWidth);
    button->setAutoDefault(false);
    return button;
}

} // namespace DevicesTabBarInProjectParts

CDevicesTabBarInProject::CDevicesTabBarInProject(QWidget *parent)
    : CTabBar(parent)
    , m_countLabel(new QLabel(this))
    , m_additionalLabel(new QLabel(this))
    , m_editButton(DevicesTabBarInProjectParts::makeButton(this, "editButton", 100))
    , m_addButton(DevicesTabBarInProjectParts::makeButton(this, "addButton", 70))
    , m_deleteButton(DevicesTabBarInProjectParts::makeButton(this, "deleteButton", 70))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_countLabel->setContentsMargins(1, 0, 1, 0);
    m_editButton->setCheckable(true);
    m_deleteButton->setEnabled(false);
    layout->addWidget(m_countLabel, 0);
    layout->addWidget(m_additionalLabel, 0);
    layout->addStretch(1);
    layout->addWidget(m_editButton, 1);
    layout->addWidget(m_addButton, 1);
    layout->addWidget(m_deleteButton, 1);
    setLayout(layout);
    connect(m_addButton, &QPushButton::clicked, this, &CDevicesTabBarInProject::devicesAddClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &CDevicesTabBarInProject::devicesDeleteClicked);
    connect(m_editButton, &QPushButton::clicked, this, [this](bool checked) {
        retranslateUi();
        emit devicesListEditClicked(checked);
    });
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(style()));
    retranslateUi();
    setDetectedDevicesCount(0);
    setAdditionalDevicesCount(0);
}

QPushButton *CDevicesTabBarInProject::editButton() const { return m_editButton; }
QPushButton *CDevicesTabBarInProject::addButton() const { return m_addButton; }
QPushButton *CDevicesTabBarInProject::deleteButton() const { return m_deleteButton; }

void CDevicesTabBarInProject::retranslateUi()
{
    m_countLabel->setText(tr("Amplifiers in project: %1").arg(qMax(m_count, 0)));
    m_countLabel->setToolTip(tr("Devices currently stored in project file."));
    m_additionalLabel->setText(tr("|  Additional amplifiers detected: %1").arg(qMax(m_additional, 0)));
    m_additionalLabel->setToolTip(tr("Devices found during scan and not included in project."));
    m_editButton->setText(tr("Edit amps"));
    m_editButton->setToolTip(m_editButton->isChecked() ? tr("Disable editing of the amplifiers list.")
                                                       : tr("Enable editing of the amplifiers list."));
    m_addButton->setText(tr("Amp"));
    m_addButton->setToolTip(tr("Manually add new amplifiers to the project."));
    m_deleteButton->setText(tr("Amp"));
    m_deleteButton->setToolTip(tr("Remove amplifiers from the project."));
    for (QPushButton *button : { m_editButton, m_addButton, m_deleteButton })
        quorvel::Gui::CPushButton::keepTextWhole(button);
}

void CDevicesTabBarInProject::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CTabBar::updateStyleSettings(style);
    if (!style)
        return;
    using quorvel::Gui::CQuorvelStyle;
    m_countLabel->setFont(style->font(12));
    m_additionalLabel->setFont(style->font(11));
    m_editButton->setIcon(QIcon(CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_edit.png"), CQuorvelStyle::ColorMode(0))));
    m_addButton->setIcon(QIcon(CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_add.png"), CQuorvelStyle::ColorMode(0))));
    m_deleteButton->setIcon(QIcon(CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_circle_delete.png"), CQuorvelStyle::ColorMode(0))));
}

void CDevicesTabBarInProject::setDetectedDevicesCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_countLabel->setText(tr("Amplifiers in project: %1").arg(count));
}

void CDevicesTabBarInProject::setAdditionalDevicesCount(int count)
{
    if (count == m_additional)
        return;
    m_additional = count;
    m_additionalLabel->setText(tr("|  Additional amplifiers detected: %1").arg(count));
}

void CDevicesTabBarInProject::setDevicesListEditChecked(bool checked)
{
    const bool blocked = m_editButton->blockSignals(true);
    m_editButton->setChecked(checked);
    m_editButton->blockSignals(blocked);
    retranslateUi();
}

bool CDevicesTabBarInProject::devicesListEditChecked() const { return m_editButton->isChecked(); }
void CDevicesTabBarInProject::enableDevicesAdd(bool enabled) { m_addButton->setEnabled(enabled); }
void CDevicesTabBarInProject::enableDevicesDelete(bool enabled) { m_deleteButton->setEnabled(enabled); }
void CDevicesTabBarInProject::enableDevicesListEdit(bool enabled) { m_editButton->setEnabled(enabled); }

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
