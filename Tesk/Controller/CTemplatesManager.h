#pragma once

// CTemplatesManager: the template databases and their trees: the user's templates (created
// with its root "My templates" on the first start), the system templates shipped with the
// application, and a file the user exports to or imports from. Reads a database into its
// tree, copies subtrees between trees with new ids, and serves the controller's record API
// for template records. Main thread only.

#include "Controller/AControllerManager.h"
#include "Controller/ATemplateRecords.h"

#include "DataModel/templateRecord.h"
#include "DataModel/templatesTree.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace P7742::DataModel::Templates {
class CTemplatesFile;
class CTemplatesPicture;
class CTemplatesRemoteControlData;
}

namespace P7742::Controller {

class CTemplatesManager : public AControllerManager, public ATemplateRecords
{
    Q_OBJECT

public:
    using TemplatesTable = DataModel::Templates::TemplatesTable;
    using Tree = DataModel::Templates::CTemplatesTree;
    using File = DataModel::Templates::CTemplatesFile;
    using ItemHash = QHash<quint64, DataModel::Templates::CTemplatesRemoteControlData *>;
    using PictureHash = QHash<quint64, DataModel::Templates::CTemplatesPicture *>;

    // Results of exportTemplates and importTemplates besides 0 and the reading codes.
    enum Result : int {
        R_Ok = 0,
        R_RootRefused = -1,       // the new file's root did not get id 1
        R_SectionUnfilled = -1,   // a loaded section cannot fill its record
        R_FileNotOpened = -2,     // an import file that cannot be opened
        R_ItemsUnreadable = -3,   // the remote items of a file cannot be read
        R_ExportFailed = -5,      // nothing exported; an existing file stays as it was
        R_ImportIncomplete = -5,  // the user tree took fewer sections than the file holds
        R_SectionUnreadable = -10 // a section row cannot be loaded
    };

    // What the export asks of the file system; tests replace it.
    class FileAccess
    {
    public:
        virtual ~FileAccess() = default;
        // Whether the user may create files in the folder.
        virtual bool isDirectoryWritable(const QString &directory) const;
        // The file object an export writes into (a new file at path).
        virtual std::unique_ptr<File> exportFile(const QString &path) const;
    };

    // Sections nested deeper below the root are not read (a file built to exhaust the stack).
    static constexpr int MaxSectionDepth = 256;

    explicit CTemplatesManager(CController *controller);
    CTemplatesManager(CController *controller, std::unique_ptr<FileAccess> access);
    // Closes the user, system and import/export files, in this order.
    ~CTemplatesManager() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }

    // Opens and reads the user database (creating it with its root) and the system
    // database; 0, or the first failing code (system reading first).
    int onInitController() override;

    // The new node id, 0 when refused; with store the section is written to the database.
    // Announced (DataType 17, the id, the table) unless the manager's signals are blocked.
    unsigned addTemplate(const DataModel::Templates::CTemplateItemRecord &record, int table, bool store);
    bool getRecord(DataModel::ARecord *record, void *context) const override;
    quint64 setRecord(const QVariant &id, const DataModel::ARecord *record, bool *changed, void *context) override;
    // Removes the node with its subtree, deepest nodes first; never the root (id 1). False
    // for an unknown id, and when the database keeps a node (its ancestors stay too).
    bool removeTemplate(quint64 id, int table) override;
    QList<quint64> listTreeChildNodes(unsigned id, int table, bool recursive) const;
    unsigned rootTreeId(int table) const;
    Tree &templateTable(int table);
    const Tree &templateTable(int table) const;
    // The table's open file object, or null.
    File *templatesFile(int table) const;

    // Copies the children of node (with their subtrees) of tree from under parent of tree to;
    // the nodes copied.
    int insertTree(unsigned node, int from, int to, quint64 parent, bool store);
    // Writes the contents of the user folders under the root of a new file at path. The
    // file is written beside the target and renamed over it only when complete, so a
    // failing export never loses an existing file. 0, -1 (root refused) or -5.
    int exportTemplates(const QList<unsigned> &folderIds, const QString &path);
    // Copies the contents of the file's root under the user node parent, with new ids;
    // the reading code (0 on success), -2 when the file cannot be opened, -5 when the user
    // tree took fewer sections than the file holds (an unknown parent takes none).
    int importTemplates(unsigned parent, const QString &path);
    // Reads the database of the connection into the table's tree below section parent.
    int importTemplatesHelper(unsigned parent, const QString &connectionName, int table, bool store);
    int readTemplatesHelper(unsigned parent, int table, const ItemHash &items, const PictureHash &pictures,
                            const QString &connectionName, bool store);
    int insertTreeHelper(unsigned node, int from, int to, quint64 parent, bool store);
    bool removeTemplateHelper(int table, quint64 id);

private:
    static bool validTable(int table) { return table >= 0 && table <= 2; }
    // The root record of a new user or export file: id 1, "My templates", parent 0.
    DataModel::Templates::CTemplateItemRecord rootRecord() const;
    // readTemplatesHelper at the depth below the first parent.
    int readSections(unsigned parent, int table, const ItemHash &items, const PictureHash &pictures,
                     const QString &connectionName, bool store, int depth);
    void showExportMessage(const QString &text, const QString &title) const;
    // Writes the folders' contents into the open export file; false when fewer nodes were
    // copied than the folders hold.
    bool copyFoldersToExportFile(const QList<unsigned> &folderIds, int *code);

    std::unique_ptr<FileAccess> m_access;
    std::unique_ptr<File> m_userTemplatesFile;
    std::unique_ptr<File> m_systemTemplatesFile;
    std::unique_ptr<File> m_importExportTemplatesFile;
    std::array<Tree, 3> m_trees;
};

} // namespace P7742::Controller
