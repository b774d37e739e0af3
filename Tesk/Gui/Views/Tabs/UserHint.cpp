// The user-hint line: icon by message type, replaced only with a new text.
#include "Gui/Views/Tabs/UserHint.h"

#include "CLabel.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

namespace P7742::GUI::Views::Tabs {

QString userHintIconPath(int messageType)
{
    using MT = Controller::AGuiInterface::MessageType;
    switch (messageType) {
    case MT::MT_Message:
    case MT::MT_Information:
        return QStringLiteral(":/quorvel/icons/images/ic_status_information_15x15.png");
    case MT::MT_Critical:
        return QStringLiteral(":/quorvel/icons/images/ic_status_critical_15x15.png");
    case MT::MT_Question:
        return QStringLiteral(":/quorvel/icons/images/ic_status_question_15x15.png");
    case MT::MT_Warning:
        return QStringLiteral(":/quorvel/icons/images/ic_status_warning_15x15.png");
    default:
        return QString();
    }
}

bool showUserHint(QLabel *icon, quorvel::Gui::CLabel *label, const QString &text,
                  Controller::AGuiInterface::MessageType type)
{
    if (!icon || !label || text == label->originalText())
        return false;
    const QString path = userHintIconPath(type);
    QPixmap pixmap;
    if (!path.isEmpty() && pixmap.load(quorvel::Gui::CQuorvelStyle::resourcePath(path))) {
        const int edge = QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize);
        pixmap = pixmap.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    label->setText(text);
    icon->setPixmap(pixmap);
    icon->setProperty("userHintIcon", path);
    icon->update();
    return true;
}

QHBoxLayout *createUserHintArea(QWidget *bar, QLabel *&icon, quorvel::Gui::CLabel *&label)
{
    auto *area = new QHBoxLayout;
    icon = new QLabel(bar);
    label = new quorvel::Gui::CLabel(bar);
    // A long hint runs over a second line rather than being cut at the bar's buttons.
    label->setWordWrap(true);
    area->addWidget(icon, 0);
    area->addWidget(label, 1);
    return area;
}

void applyUserHintFont(quorvel::Gui::CLabel *label, quorvel::Gui::CQuorvelStyle *style)
{
    if (label)
        label->setFont(style ? QFont(style->font(11)) : QFont());
}

} // namespace P7742::GUI::Views::Tabs
