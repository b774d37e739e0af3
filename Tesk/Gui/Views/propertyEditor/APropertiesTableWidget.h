#pragma once

// APropertiesTableWidget: the host of a property table. It builds its view 50 ms after
// construction and asks the subclass for the content around it (createContent). A model
// given before the view exists is kept and set on the view when it is made.

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace P7742::GUI {

class APropertiesTableModel;
class APropertiesTableView;

class APropertiesTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit APropertiesTableWidget(QWidget *parent = nullptr);
    ~APropertiesTableWidget() override;

    // Frees the current model and keeps model, on the view when there is one.
    void changeModel(APropertiesTableModel *model);
    APropertiesTableModel *model() const { return m_model.get(); }
    APropertiesTableView *view() const { return m_view; }

    QMargins contentsMargins() const;
    void setContentsMargins(int left, int top, int right, int bottom);

public slots:
    void onCreate();

protected:
    void setupUi();
    // The widget shown in the layout; it places the view.
    virtual QWidget *createContent() = 0;

private:
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    std::unique_ptr<APropertiesTableModel> m_model;
    QPointer<APropertiesTableView> m_view;
};

} // namespace P7742::GUI
