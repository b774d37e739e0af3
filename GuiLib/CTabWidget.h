#pragma once
// A tab widget that announces the page left and the page entered.

#include "penvik_global.h"

#include <QTabWidget>

namespace quorvel::Gui {

class PENVIK_EXPORT CTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CTabWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    void activated(int index);
    void deactivated(int index);

private Q_SLOTS:
    void onCurrentChanged(int index);

private:
    int m_currentIndex = -1;
};

} // namespace quorvel::Gui
