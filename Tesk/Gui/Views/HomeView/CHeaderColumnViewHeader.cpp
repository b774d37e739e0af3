// The home-view column's title row.
#include "CHeaderColumnViewHeader.h"

#include "CQuorvelStyle.h"

#include <QStyle>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Views::HomeView {

CHeaderColumnViewHeader::CHeaderColumnViewHeader(QWidget *parent)
    : quorvel::Gui::CStyleWidget(parent)
{
    setupHeader();
}

CHeaderColumnViewHeader::~CHeaderColumnViewHeader() = default;

void CHeaderColumnViewHeader::setupHeader()
{
    m_title = new QLabel(QStringLiteral("UNASSIGNED"), this);
    auto *appStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (appStyle)
        m_title->setFont(appStyle->font(2));
    const QStyle *metrics = QApplication::style();
    m_layout = new QHBoxLayout;
    m_layout->setContentsMargins(metrics->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                 metrics->pixelMetric(QStyle::PM_LayoutTopMargin) / 2,
                                 metrics->pixelMetric(QStyle::PM_LayoutRightMargin),
                                 metrics->pixelMetric(QStyle::PM_LayoutBottomMargin) / 2);
    m_layout->addWidget(m_title, 0);
    m_layout->addStretch(2);
    const int height = metrics->pixelMetric(quorvel::Gui::CQuorvelStyle::PM_ColumnHeaderHeight);
    setMinimumHeight(height);
    setMaximumHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLayout(m_layout);
    updateStyleSettings(appStyle);
}

bool CHeaderColumnViewHeader::addButton(QPushButton *button, int stretch)
{
    if (!m_layout || !button || buttons().contains(button))
        return false;
    button->setParent(nullptr);
    m_layout->addWidget(button, stretch); // the header's child from now on
    m_buttons.append(button);
    return true;
}

QList<QPushButton *> CHeaderColumnViewHeader::buttons() const
{
    QList<QPushButton *> alive;
    for (const QPointer<QPushButton> &button : m_buttons)
        if (button)
            alive << button.data();
    return alive;
}

void CHeaderColumnViewHeader::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (!style || !m_title)
        return;
    const quorvel::Gui::CFont font = style->font(2);
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::WindowText, QBrush(font.color(), Qt::SolidPattern));
    m_title->setFont(font);
    m_title->setPalette(palette);
}

} // namespace P7742::GUI::Views::HomeView
