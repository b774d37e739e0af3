#include "Gui/CProjectInfoWidget.h"

#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "DataModel/projectInfo.h"
#include "Gui/CGuiInterface.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace P7742::GUI {

using DataModel::CProjectInfoRecord;

namespace {

QPixmap infoPixmap(const char *path)
{
    return QPixmap(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
}

} // namespace

CProjectInfoWidget::CProjectInfoWidget(CGuiInterface *gui, QWidget *parent, Qt::WindowFlags flags)
    : CStyleWidget(parent, flags)
    , m_gui(gui)
{
    m_layout = new QGridLayout(this);
    m_locked = new QLabel(this);
    m_unlocked = new QLabel(this);
    m_projectName = new QLabel(this);
    m_authorName = new QLabel(this);
    m_authorSymbol = new QLabel(this);
    m_projectSymbol = new QLabel(this);
    m_layout->addWidget(m_authorSymbol, 0, 0);
    m_layout->addWidget(m_authorName, 0, 1);
    m_layout->addWidget(m_projectSymbol, 1, 0);
    m_layout->addWidget(m_projectName, 1, 1);
    m_layout->addWidget(m_unlocked, 1, 2);
    m_layout->addWidget(m_locked, 1, 3);
    m_locked->hide();
    m_unlocked->hide();
    const int m = style()->pixelMetric(QStyle::PM_ButtonMargin);
    m_layout->setContentsMargins(m, 0, m, 0);
    m_layout->setSpacing(0);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CProjectInfoWidget::setElidedLabel(QLabel *label, quint64 member, int width)
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (label == nullptr || controller == nullptr)
        return;
    CProjectInfoRecord info(member);
    if (!controller->getRecord(&info))
        return;
    const QString text = member == CProjectInfoRecord::M_ProjectName ? info.projectName() : info.authorName();
    const QString elided = label->fontMetrics().elidedText(text, Qt::ElideRight, width);
    label->setText(elided);
    label->setToolTip(elided.size() == text.size() ? QString() : text);
    QString &full = member == CProjectInfoRecord::M_ProjectName ? m_fullName : m_fullAuthor;
    if (full != text) {
        full = text;
        updateGeometry();
    }
}

QSize CProjectInfoWidget::sizeHint() const
{
    return sizeHintForTextRoom(m_textRoom);
}

QSize CProjectInfoWidget::sizeHintForTextRoom(int room) const
{
    const QSize base = CStyleWidget::sizeHint();
    if (m_projectName == nullptr)
        return base;
    room = qBound(kNarrowestText, room, m_maxTextWidth);
    const int text = qMin(room, qMax(m_projectName->fontMetrics().horizontalAdvance(m_fullName),
                                              m_authorName->fontMetrics().horizontalAdvance(m_fullAuthor)));
    const QMargins margins = m_layout->contentsMargins();
    const int symbols = qMax(m_authorSymbol->sizeHint().width(), m_projectSymbol->sizeHint().width()) +
        m_locked->sizeHint().width() + m_unlocked->sizeHint().width();
    return QSize(margins.left() + symbols + text + margins.right(), base.height());
}

void CProjectInfoWidget::setTextRoom(int room)
{
    room = qBound(kNarrowestText, room, m_maxTextWidth);
    if (room == m_textRoom)
        return;
    m_textRoom = room;
    setProjectNameLabel(room);
    setProjectAuthorLabel(room);
    updateGeometry();
}

void CProjectInfoWidget::setProjectNameLabel(int width)
{
    setElidedLabel(m_projectName, CProjectInfoRecord::M_ProjectName, width);
}

void CProjectInfoWidget::setProjectAuthorLabel(int width)
{
    setElidedLabel(m_authorName, CProjectInfoRecord::M_AuthorName, width);
}

void CProjectInfoWidget::onProjectInfoChanged(qulonglong changes)
{
    const int width = qMin(this->width(), m_textRoom);
    if (changes & CProjectInfoRecord::M_ProjectName)
        setProjectNameLabel(width);
    if (changes & CProjectInfoRecord::M_AuthorName)
        setProjectAuthorLabel(width);
}

void CProjectInfoWidget::onProjectPasswordStateChanged(bool pwEnabled, bool unlocked)
{
    m_unlocked->setVisible(pwEnabled && unlocked);
    m_locked->setVisible(pwEnabled && !unlocked);
}

void CProjectInfoWidget::resizeEvent(QResizeEvent *event)
{
    const int width = qMin(this->width(), m_textRoom);
    setProjectNameLabel(width);
    setProjectAuthorLabel(width);
    CStyleWidget::resizeEvent(event);
}

void CProjectInfoWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    if (m_locked == nullptr)
        return;
    m_locked->setPixmap(infoPixmap(":/images/ic_status_locked_10x10.png"));
    m_unlocked->setPixmap(infoPixmap(":/images/ic_status_unlocked_10x10.png"));
    m_authorSymbol->setPixmap(infoPixmap(":/quorvel/icons/images/ic_user_8x8.png"));
    m_projectSymbol->setPixmap(infoPixmap(":/quorvel/icons/images/ic_projectName_8x8.png"));
    QFont font;
    QPalette palette = this->palette();
    if (style) {
        const quorvel::Gui::CFont styleFont = style->font(14);
        font = styleFont;
        palette.setBrush(QPalette::All, QPalette::WindowText, styleFont.color());
    }
    for (QLabel *label : { m_projectName, m_authorName }) {
        label->setFont(font);
        label->setPalette(palette);
    }
}

} // namespace P7742::GUI
