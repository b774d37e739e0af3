#pragma once
// Places widgets left to right in rows and starts a new row when the next one does not fit.

#include "penvik_global.h"

#include <QLayout>
#include <QList>
#include <QStyle>

namespace quorvel::Gui {

class PENVIK_EXPORT CFlowLayout : public QLayout
{
public:
    // A negative spacing is asked from the parent; a negative margin keeps the default margins.
    explicit CFlowLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit CFlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~CFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Places the items (or only measures in test mode) and answers the height used.
    int doLayout(const QRect &rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;
    // The item's widget's style spacing between push buttons, or -1 without a widget.
    static int itemSpacing(QLayoutItem *item, Qt::Orientation orientation);

    QList<QLayoutItem *> m_items;
    int m_hSpace;
    int m_vSpace;
};

} // namespace quorvel::Gui
