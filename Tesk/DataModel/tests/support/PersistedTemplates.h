#pragma once

// The user templates file that one test program writes and another reads back, and the
// reading of a file into a tree, parents first, as the templates manager does it.

#include "DataModel/templateRecord.h"

#include <QColor>
#include <QList>
#include <QString>

namespace P7742::DataModel::Templates {
class CTemplatesFile;
class CTemplatesTree;
} // namespace P7742::DataModel::Templates

namespace PersistedTemplates {

using P7742::DataModel::Templates::CTemplateItemRecord;

// A switch item of joined id 1 showing the pictures day and night.
P7742::DataModel::CRemoteControlRecord item(const QString &name, quint64 day, quint64 night);
// A picture of 3 x 3 pixels in one colour.
P7742::DataModel::CPictureRecord picture(quint64 id, const QString &name, QRgb colour);

// The file in TESK_DM_PERSIST_DIR; empty when the variable is not set.
QString filePath();
// Root, a folder, a template in the folder and one beside it, in adding order; templates
// carry the marker joined id 1, items and pictures.
QList<CTemplateItemRecord> sections();
// The ids and joined ids the sections get when added in order to an empty tree.
QList<quint64> expectedIds();
QList<quint16> expectedJoinedIds();
// Reads the sections below parent into tree (store false), parents first; 0 or the first
// failure (-10 unloadable section, -1 unfillable record, -2 items unreadable).
int readIntoTree(P7742::DataModel::Templates::CTemplatesFile &file,
                 P7742::DataModel::Templates::CTemplatesTree &tree, quint64 parent = 0);

} // namespace PersistedTemplates
