// The comparison bar: its layout and the filter names.
#include "CPropertiesAmplifierTabBar.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CPropertyFilter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

namespace AmplifierTabBarParts {

constexpr int kFilterTypes[] = { Controller::APFT_Database, Controller::APFT_UserDefined };
constexpr int kButtonWidth = 140;
constexpr int kComboWidth = 240;

} // namespace AmplifierTabBarParts

CPropertiesAmplifierTabBar::CPropertiesAmplifierTabBar(QWidget *parent)
    : CTabBar(parent)
{
    using namespace AmplifierTabBarParts;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(makeLabel(tr("Filter"), 1), 0);

    m_filter = new QComboBox(this);
    m_filter->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_filter->setMaximumWidth(kComboWidth);
    m_filter->setToolTip(tr("Filter the amplifier properties."));
    int listed = 0;
    if (Controller::AController *controller = CApplication::controller()) {
        for (const int type : kFilterTypes) {
            QStringList names = controller->ampPropertyFilterList(type);
            std::sort(names.begin(), names.end());
            listed += names.size();
            for (const QString &name : qAsConst(names))
                if (name.toLower() != QLatin1String("all"))
                    m_filter->addItem(name);
        }
    }
    m_filter->setMaxVisibleItems(qMax(1, listed));
    connect(m_filter, &QComboBox::textActivated, this,
            &CPropertiesAmplifierTabBar::onFilterActivated);
    layout->addWidget(m_filter, 7);
    layout->addStretch(1);

    QLabel *property = makeLabel(tr("Property"), 5);
    property->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(property, 0);
    m_copy = new QPushButton(tr("Copy"), this);
    m_copy->setMaximumWidth(kButtonWidth);
    m_copy->setToolTip(tr("Copy one or more amplifier properties."));
    connect(m_copy, &QPushButton::clicked, this, &CPropertiesAmplifierTabBar::copy);
    layout->addWidget(m_copy, 3);
    m_paste = new QPushButton(tr("Paste"), this);
    m_paste->setMaximumWidth(kButtonWidth);
    m_paste->setToolTip(tr("Paste the copied amplifier properties."));
    connect(m_paste, &QPushButton::clicked, this, &CPropertiesAmplifierTabBar::paste);
    layout->addWidget(m_paste, 3);
}

QLabel *CPropertiesAmplifierTabBar::makeLabel(const QString &text, int rightMargin)
{
    auto *label = new QLabel(text, this);
    label->setContentsMargins(1, 0, rightMargin, 0);
    QFont font = this->font();
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    return label;
}

QString CPropertiesAmplifierTabBar::currentFilter() const
{
    return m_filter ? m_filter->currentText() : QString();
}

void CPropertiesAmplifierTabBar::enableCopy(bool enable)
{
    m_copy->setEnabled(enable);
}

void CPropertiesAmplifierTabBar::enablePaste(bool enable)
{
    m_paste->setEnabled(enable);
}

void CPropertiesAmplifierTabBar::enableFilterChange(bool enable)
{
    m_filter->setEnabled(enable);
}

void CPropertiesAmplifierTabBar::setFilter(const QString &filterName)
{
    const int index = m_filter->findText(filterName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != -1)
        m_filter->setCurrentIndex(index);
}

void CPropertiesAmplifierTabBar::onFilterActivated(const QString &text)
{
    emit filterChanged(text);
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
