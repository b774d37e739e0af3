#pragma once

// CGroupNodeClipboardData: nodes of the function-group tree on the clipboard ("GroupNodes").
// A copy carries each group with its child nodes nested; reading flattens them, parents
// first. The payload owns the records it makes.

#include "DataModel/group.h"
#include "Gui/CClipboardData.h"

#include <memory>
#include <vector>

class QDomElement;
class QDomNode;

namespace P7742::GUI {

class CGroupNodeClipboardData : public CClipboardData
{
    Q_OBJECT

public:
    explicit CGroupNodeClipboardData(Controller::CController *controller, QObject *parent = nullptr);
    ~CGroupNodeClipboardData() override;

    // Adds the node read from the project, detached from its parent (parent id 0).
    bool addGroupNode(const QString &id);
    // The records, valid while the payload lives and until it is cleared.
    QList<DataModel::CGroupRecord *> groupNodeList() const;

    QString textString() override { return QString(); }
    const QMimeData *mimeData() override { return &heldData(); }
    void clearData() override;
    bool setXmlData(const QByteArray &data) override;

private:
    QDomDocument document() const override;
    void appendNode(const DataModel::CGroupRecord &record, QDomElement &parent, int depth) const;
    void parseNode(const QDomNode &node, int depth);

    std::vector<std::unique_ptr<DataModel::CGroupRecord>> m_records;
};

} // namespace P7742::GUI
