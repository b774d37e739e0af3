#pragma once
// CSnapshotPropertiesTabContent: the editing surface of the snapshot properties: name,
// creation time, comment, two hint lines and, for control settings, the tiles of the user
// views to store. It decides which views may be stored and keeps the tiles' enabled state in
// step with that.

#include "CStyleWidget.h"
#include "Controller/AGuiInterface.h"
#include "DataType.h"

#include <QList>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI {
class CMiniViewManager;
}

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CSnapshotPropertiesTabContent : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    using MessageType = Controller::AGuiInterface::MessageType;

    explicit CSnapshotPropertiesTabContent(QWidget *parent = nullptr);
    ~CSnapshotPropertiesTabContent() override;

    QString snapshotName() const;
    QString snapshotComment() const;
    // The checked tiles' view ids, in tile order.
    QList<quint64> selectedViews() const;

    // The setters block the field's own signals: no nameTextChanged or commentTextChanged.
    void setName(const QString &text);
    void setCreatedOn(const QString &text);
    void setComment(const QString &text);
    void setNameEnable(bool enable);
    void setCommentEnable(bool enable);
    // A length of 0 or less selects the whole name.
    void setNameSelection(int start, int length);
    void setNameHint(const QString &text, MessageType type);
    void setSelectedViewsHint(const QString &text, MessageType type);
    // The "Views" label, "Select all" and the tiles together.
    void setSelectedViewsVisible(bool visible);
    // Checks exactly the tiles of the ids; viewSelectionChanged once when the choice differs.
    void setSelectedViews(const QList<quint64> &viewIds);

    // A user view in use with items, none of them failing the store test.
    bool checkViewAvailability(quint64 viewId) const;
    // A checked tile whose view is no longer available is clicked off once; the tile's enabled
    // state follows availability.
    void updateViewAvailibility(quint64 viewId);

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *createdOnEdit() const { return m_createdOnEdit; }
    QPlainTextEdit *commentEdit() const { return m_commentEdit; }
    quorvel::Gui::CLabel *nameHint() const { return m_nameHintText; }
    quorvel::Gui::CLabel *viewsHint() const { return m_viewsHintText; }
    QLabel *nameHintIcon() const { return m_nameHintIcon; }
    QLabel *viewsHintIcon() const { return m_viewsHintIcon; }
    QPushButton *selectAllButton() const { return m_selectAllButton; }
    CMiniViewManager *tiles() const { return m_miniViewManager; }

    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra);

signals:
    void nameTextChanged();
    void commentTextChanged();
    void viewSelectionChanged();

public slots:
    void onMiniViewSelected(qulonglong viewId);
    void onSelectAllClicked(bool checked);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    void setupUi();
    // A tile for the view when it is a user view (as a view-added notice does).
    void addTile(quint64 viewId);

    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_createdOnEdit = nullptr;
    QPlainTextEdit *m_commentEdit = nullptr;
    QLabel *m_nameHintIcon = nullptr;
    quorvel::Gui::CLabel *m_nameHintText = nullptr;
    QLabel *m_viewsHintIcon = nullptr;
    quorvel::Gui::CLabel *m_viewsHintText = nullptr;
    QLabel *m_viewsLabel = nullptr;
    QPushButton *m_selectAllButton = nullptr;
    QScrollArea *m_viewsScrollArea = nullptr;
    CMiniViewManager *m_miniViewManager = nullptr;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
