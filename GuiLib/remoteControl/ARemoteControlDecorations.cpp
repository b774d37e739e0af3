// Caption label, status overlay, edit frame and pixmaps of a widget remote control.
#include "ARemoteControl.h"

#include "CColorPalette.h"
#include "CEditModeWidget.h"
#include "CQuorvelStyle.h"
#include "CSignalWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtMath>

namespace quorvel::Gui {

namespace {

CQuorvelStyle *quorvelStyle(const QWidget *widget)
{
    QStyle *style = widget->style();
    return style && style->inherits("quorvel::Gui::CQuorvelStyle")
        ? static_cast<CQuorvelStyle *>(style)
        : nullptr;
}

int roundHalfUp(double value)
{
    return int(qFloor(value + 0.5));
}

} // namespace

void ARemoteControl::createControlLabel()
{
    if (m_label)
        return;
    m_label = new QLabel(m_widget ? m_widget->parentWidget() : nullptr);
    m_label->hide();
    m_label->setBuddy(m_widget);
    setLabelColorIndex_(m_labelColorIndex);
    // Apply the stored font as a changed index would.
    const int font = m_labelFontIndex;
    m_labelFontIndex = font + 1;
    setLabelFontIndex_(font);
}

void ARemoteControl::showControlLabel(bool show)
{
    if (!m_label)
        return;
    if (show) {
        repositionControlLabel();
        m_label->show();
    } else {
        m_label->hide();
    }
}

void ARemoteControl::destroyControlLabel()
{
    delete m_label.data();
    m_label = nullptr;
}

void ARemoteControl::repositionControlLabel()
{
    if (!m_widget || !m_label)
        return;
    const QRect g = m_widget->frameGeometry();
    const QSize s = QFontMetrics(m_label->font()).size(Qt::TextShowMnemonic, m_label->text());
    const int left = roundHalfUp(g.left() + g.width() * 0.5 - 0.5 * s.width());
    const int top = roundHalfUp(g.top() + g.height() + 10.0);
    m_label->setGeometry(left, top, s.width(), s.height());
}

void ARemoteControl::setLabelColorIndex_(int index)
{
    m_labelColorIndex = index;
    if (!m_label)
        return;
    CQuorvelStyle *style = quorvelStyle(m_label);
    if (!style)
        return;
    const QColor color = style->colorPalette()->colorPair(index).textColor(true);
    QPalette palette = m_label->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(color));
    m_label->setPalette(palette);
}

void ARemoteControl::setLabelFontIndex_(int index)
{
    if (index == m_labelFontIndex)
        return;
    m_labelFontIndex = index;
    if (!m_label)
        return;
    CQuorvelStyle *style = quorvelStyle(m_label);
    if (!style)
        return;
    m_label->setFont(style->font(index));
    repositionControlLabel();
}

QString ARemoteControl::imagePath(StateFlag flag) const
{
    for (const auto &entry : m_imageList) {
        if (entry.second == flag)
            return entry.first;
    }
    return QString();
}

StateFlag ARemoteControl::currentSignalState() const
{
    for (const auto &entry : m_imageList) {
        if (m_stateFlags & entry.second)
            return entry.second;
    }
    return StateFlag(0);
}

bool ARemoteControl::createSignalWindow(StateFlag flag)
{
    const QString path = imagePath(flag);
    if (path.isEmpty())
        return false;
    if (m_signalWindow)
        return m_signalWindow->loadImage(path);
    if (!m_widget)
        return false;
    m_signalWindow = new CSignalWindow(m_widget, path);
    return true;
}

void ARemoteControl::updateSignalWindow()
{
    const StateFlag state = currentSignalState();
    if (state != 0)
        createSignalWindow(state);
    else
        clearSignalWindow();
}

void ARemoteControl::clearSignalWindow()
{
    delete m_signalWindow.data();
    m_signalWindow = nullptr;
}

void ARemoteControl::createEditWidget()
{
    m_savedValue = m_value;
    if (!m_editWidget) {
        m_editWidget = new CEditModeWidget(m_parentWidget);
        connect(m_editWidget, &CEditModeWidget::dragRequest, this,
                &ARemoteControl::onDragRequest);
    }
    repositionEditWidget();
    if (m_widget) {
        m_savedFocusPolicy = m_widget->focusPolicy();
        m_widget->setFocusPolicy(Qt::NoFocus);
    }
    m_editWidget->setFocusPolicy(Qt::StrongFocus);
    m_editWidget->show();
}

void ARemoteControl::destroyEditWidget()
{
    m_value = m_savedValue;
    if (m_editWidget) {
        disconnect(m_editWidget, &CEditModeWidget::dragRequest, this,
                   &ARemoteControl::onDragRequest);
        delete m_editWidget.data();
        m_editWidget = nullptr;
    }
    if (m_widget)
        m_widget->setFocusPolicy(m_savedFocusPolicy);
}

void ARemoteControl::repositionEditWidget()
{
    if (m_widget && m_editWidget)
        m_editWidget->setGeometry(m_widget->frameGeometry());
}

namespace {

QPixmap renderToPixmap(QWidget *widget, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace

QPixmap ARemoteControl::controlToPixmap() const
{
    if (!m_widget)
        return QPixmap();
    return renderToPixmap(m_widget, m_widget->frameGeometry().size());
}

QPixmap ARemoteControl::labelToPixmap() const
{
    if (!m_label)
        return QPixmap();
    return renderToPixmap(m_label, m_label->size());
}

QPixmap ARemoteControl::toPixmap() const
{
    if (!m_widget)
        return QPixmap();
    if (!m_label)
        return controlToPixmap();
    // Placed in the pixmap's own coordinates, whatever the controls' position in the parent.
    const QRect b = boundingRect().translated(-boundingRect().topLeft());
    QPixmap pixmap(b.size());
    pixmap.fill(Qt::transparent);
    const int x = (b.left() + b.right()) / 2 - m_widget->frameGeometry().width() / 2;
    m_widget->render(&pixmap, QPoint(x, 0), QRegion(), QWidget::DrawChildren);
    m_label->render(&pixmap, QPoint(0, b.bottom() - m_label->height()), QRegion(),
                    QWidget::DrawChildren);
    return pixmap;
}

} // namespace quorvel::Gui
