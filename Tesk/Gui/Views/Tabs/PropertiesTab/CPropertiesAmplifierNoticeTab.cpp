// The amplifier notice: its content and the texts of the three notes.
#include "CPropertiesAmplifierNoticeTab.h"

#include "CPropertiesAmplifierNoticeTabBar.h"
#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"
#include "Gui/Views/Tabs/ConnectionProblemNotice.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

CPropertiesAmplifierNoticeTab::CPropertiesAmplifierNoticeTab(QWidget *parent)
    : ATabWidgetContent(parent)
{
    createContent();
    setTabBar(new CPropertiesAmplifierNoticeTabBar);
}

CPropertiesAmplifierNoticeTab::~CPropertiesAmplifierNoticeTab()
{
    clear();
}

void CPropertiesAmplifierNoticeTab::createContent()
{
    m_content = new QWidget(this);
    m_layout = new QVBoxLayout(m_content);
    m_label = new QLabel(m_content);
    m_label->setWordWrap(true);
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_label->setFont(QFont(style->font(6)));
    m_layout->addSpacing(15);
    m_layout->addWidget(m_label);
    m_layout->addStretch(1);
    setCurrentView(m_content);
}

void CPropertiesAmplifierNoticeTab::clear()
{
    if (m_content == nullptr)
        return;
    setCurrentView(nullptr);
    delete m_content;
    m_content = nullptr;
    m_layout = nullptr;
    m_label = nullptr;
}

QString CPropertiesAmplifierNoticeTab::text() const
{
    return m_label ? m_label->text() : QString();
}

void CPropertiesAmplifierNoticeTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
}

void CPropertiesAmplifierNoticeTab::setAmplifiers(const QList<DeviceUniqueId> &amplifierIds, Note note)
{
    if (m_label == nullptr)
        return;
    QString text;
    switch (note) {
    case N_TooManyAmplifiers:
        text = QCoreApplication::translate(
            "P7742Text", "Note: The maximum number of selected devices permitted for comparison has been exceeded.");
        break;
    case N_ConnectionProblem:
        text = connectionProblemNotice(CApplication::controller(), amplifierIds, amplifierIds.size(),
                                       tr("\nID\tIP Address"))
                   .text;
        break;
    case N_NoAmplifier:
    default:
        text = QCoreApplication::translate("P7742Text",
                                           "Note: Detailed information can only be provided when %1 is online and an "
                                           "item has been selected on the left-hand side.")
                   .arg(QCoreApplication::applicationName());
        break;
    }
    m_label->setText(text);
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
