// The box page's error flags.
#include "COnlineErrorStatusWdgt.h"

#include "CKeepAspectRatioLabel.h"

#include "CQuorvelStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

namespace ErrorStatusParts {

struct FlagRow
{
    int bit;
    const char *text;
    int row;
    int iconColumn;
};

const FlagRow kFlagRows[COnlineErrorStatusWdgt::FlagCount] = {
    { 0, QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::COnlineErrorStatusWdgt",
                           "CAN buffer overflow"), 0, 0 },
    { 1, QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::COnlineErrorStatusWdgt",
                           "CAN transmission timeout"), 1, 0 },
    { 2, QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::COnlineErrorStatusWdgt",
                           "CAN error counter overflow"), 2, 0 },
    { 3, QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::COnlineErrorStatusWdgt",
                           "CAN bus off error"), 3, 0 },
    { 6, QT_TRANSLATE_NOOP("P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra::COnlineErrorStatusWdgt",
                           "Ethernet buffer overflow"), 0, 2 },
};

} // namespace ErrorStatusParts

COnlineErrorStatusWdgt::COnlineErrorStatusWdgt(QWidget *parent)
    : COstraPropertiesBaseWdgt(parent, tr("Online Error Status"))
    , m_criticalPath(quorvel::Gui::CQuorvelStyle::resourcePath(
          QStringLiteral(":/quorvel/icons/images/ic_status_critical_20x20.png")))
    , m_activatedPath(quorvel::Gui::CQuorvelStyle::resourcePath(
          QStringLiteral(":/quorvel/icons/images/ic_status_activated_20x20.png")))
    , m_clear(new QPushButton(tr("Clear Errors"), this))
{
    auto *content = new QVBoxLayout;
    auto *grid = new QGridLayout;
    for (int i = 0; i < FlagCount; ++i) {
        const ErrorStatusParts::FlagRow &row = ErrorStatusParts::kFlagRows[i];
        m_icons[i] = new CKeepAspectRatioLabel(this);
        grid->addWidget(m_icons[i], row.row, row.iconColumn, Qt::AlignRight);
        grid->addWidget(new QLabel(tr(row.text), this), row.row, row.iconColumn + 1, Qt::AlignLeft);
    }
    content->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QWidget(this), 60);
    buttons->addWidget(m_clear, 40);
    content->addLayout(buttons);
    setContentLayout(content);
    connect(m_clear, &QPushButton::clicked, this, &COnlineErrorStatusWdgt::OnClearErrorsButtonClicked);
    UpdateElements();
}

void COnlineErrorStatusWdgt::SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo &info)
{
    bool ok = false;
    uint status = info.errorStatus.trimmed().toUInt(&ok, 16);
    if (!ok)
        status = 0;
    for (int i = 0; i < FlagCount; ++i)
        m_flags[i] = (status >> ErrorStatusParts::kFlagRows[i].bit) & 1U;
    UpdateElements();
}

void COnlineErrorStatusWdgt::UpdateElements()
{
    for (int i = 0; i < FlagCount; ++i)
        m_icons[i]->setPixmap(QPixmap(iconPath(m_flags[i])));
    m_clear->setEnabled(interactionEnabled());
    update();
}

QStringList COnlineErrorStatusWdgt::criticalTexts() const
{
    QStringList texts;
    for (int i = 0; i < FlagCount; ++i)
        if (m_flags[i])
            texts << tr(ErrorStatusParts::kFlagRows[i].text);
    return texts;
}

void COnlineErrorStatusWdgt::OnClearErrorsButtonClicked()
{
    emit clearErrorsTriggered();
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
