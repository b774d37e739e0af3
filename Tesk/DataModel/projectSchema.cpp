// The project database layout.
#include "DataModel/projectSchema.h"

namespace P7742::DataModel::ProjectSchema {

const char *const createTables[TableCount] = {
    "CREATE TABLE TarvexData(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, TarvexSlotId INTEGER, Data BLOB, "
    "CabinetId INTEGER, FirGeqResampled BLOB)",
    "CREATE TABLE TarvexSlots(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, SourceGroupId INTEGER, Slot INTEGER, "
    "Name VARCHAR, Comment VARCHAR, SessionId BLOB, CreatedOn DATETIME, Slope1 REAL, Slope2 REAL, Slope3 REAL, "
    "Point1X REAL, Point2X REAL, Temperature REAL, Humidity REAL, SelectedPlaneId INTEGER, PowerGlory REAL, "
    "SourceGroupTargetProfile BLOB, Flags INTEGER)",
    "CREATE TABLE Controls(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, PosX INTEGER, PosY INTEGER, "
    "Width INTEGER, Height INTEGER, ViewId INTEGER, DisplayName TEXT, UniqueName TEXT, JoinedId INTEGER, "
    "LimitMin REAL, LimitMax REAL, MainColor INTEGER, SubColor INTEGER, LabelColor INTEGER, LabelFont INTEGER, "
    "LabelAlignment INTEGER, LineThickness INTEGER, ThresholdValue REAL, Flags INTEGER, ActionType INTEGER, "
    "TargetType INTEGER, TargetId INTEGER, TargetChannel INTEGER, TargetProperty VARCHAR, TargetRecord INTEGER, "
    "TargetChannelGui INTEGER, ConfirmOnMsg VARCHAR, ConfirmOffMsg VARCHAR, PictureIdDay INTEGER, "
    "PictureIdNight INTEGER, Font BLOB, Alignment INTEGER)",
    "CREATE TABLE ControlTypes(Type INTEGER PRIMARY KEY ASC,Description VARCHAR)",
    "CREATE TABLE TargetTypes(Type INTEGER PRIMARY KEY ASC,Description VARCHAR)",
    "CREATE TABLE DeviceChannels(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, DeviceChannel INTEGER, "
    "DeviceId INTEGER, SpeakerSetup INTEGER, Name VARCHAR)",
    "CREATE TABLE Devices(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, Model VARCHAR, "
    "SubnetId INTEGER, DeviceId INTEGER, InputMode INTEGER, OutputMode INTEGER )",
    "CREATE TABLE Groups(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, ParentId INTEGER, "
    "TargetId INTEGER, TargetChannel INTEGER, Type INTEGER, Flags INTEGER)",
    "CREATE TABLE Pictures(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR, Comment VARCHAR, PictureData BLOB)",
    "CREATE TABLE ProjectInformation(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, ProjectName VARCHAR, "
    "ProjectDateTime DATETIME, AuthorName VARCHAR, AuthorDateTime DATETIME, Password VARCHAR, AppVersion VARCHAR, "
    "AppVersionPlenaris VARCHAR, DbVersion VARCHAR, Comment VARCHAR)",
    "CREATE TABLE ProjectSettings(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, Value BLOB)",
    "CREATE TABLE Snapshots(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name TEXT, Comment TEXT, Type INTEGER, "
    "CreatedOn DATETIME)",
    "CREATE TABLE SnapshotValues(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Snapshot INTEGER, "
    "SnapshotTargetType INTEGER, Value BLOB, TargetId INTEGER, TargetChannel INTEGER, TargetProperty VARCHAR, "
    "TargetRecord INTEGER)",
    "CREATE TABLE SourceGroups(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, Name VARCHAR, "
    "System VARCHAR, Mounting INTEGER, HorizontalAiming REAL, StackedFrameAngle REAL, Next INTEGER, "
    "HasPrevious BOOL, DefaultSubnet INTEGER, DefaultDevice INTEGER, ShowRigging BOOL, TarvexEnable BOOL, "
    "SelectedTarvexSlot INTEGER, BoxType VARCHAR, Symmetric BOOL, EqualSpacingDistance REAL, "
    "NominalDispersionAngle REAL, OriginX REAL, OriginY REAL, OriginZ REAL, OrderIndex INTEGER, "
    "RemarkableChangeDate INTEGER, HeightLowestEdge REAL, VerticalAimingAngle REAL, RotationAngle REAL)",
    "CREATE TABLE TableVersions(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, VersionMajor INTEGER, "
    "VersionMinor INTEGER)",
    "CREATE TABLE Views(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, Name VARCHAR, Icon BINARY, "
    "Flags INTEGER, HomeViewIndex INTEGER, NaviBarIndex INTEGER, HRes INTEGER, VRes INTEGER, ZoomLevel INTEGER)",
    "CREATE TABLE ViewTypes(Type INTEGER PRIMARY KEY ASC,Description VARCHAR)",
};

const char *const lookupInserts[3] = {
    "INSERT INTO ViewTypes(Type,Description) VALUES(?,?)",
    "INSERT INTO ControlTypes(Type,Description) VALUES(?,?)",
    "INSERT INTO TargetTypes(Type,Description) VALUES(?,?)",
};

const char *const lookupTableNames[3] = {"ViewTypes", "ControlTypes", "TargetTypes"};

const LookupRow lookupRows[LookupRowCount] = {
    {0, 0, "VT_Unknown"},
    {0, 1, "VT_HomeView"},
    {0, 2, "VT_DeviceManagerView"},
    {0, 3, "VT_GroupManagerView"},
    {0, 4, "VT_ServiceView"},
    {0, 5, "VT_PartsListView"},
    {0, 6, "VT_RiggingPlotView"},
    {0, 7, "VT_AlignmentView"},
    {0, 8, "VT_PatchView"},
    {0, 9, "VT_3DPlotView"},
    {0, 10, "VT_VenueView"},
    {0, 11, "VT_SourcesView"},
    {0, 12, "VT_SnapshotView"},
    {0, 13, "VT_TarvexView"},
    {0, 14, "VT_SystemCheckView"},
    {0, 1000, "VT_RemoteView"},
    {0, 1002, "VT_LargeEqView"},
    {1, 0, "Unknown"},
    {1, 1, "Channel"},
    {1, 2, "Fader"},
    {1, 3, "Digital"},
    {1, 4, "Switch"},
    {1, 5, "List"},
    {1, 6, "Eq"},
    {1, 7, "Meter"},
    {1, 8, "LED"},
    {1, 9, "Display"},
    {1, 10, "Edit"},
    {1, 11, "Text"},
    {1, 12, "Frame"},
    {1, 13, "Line"},
    {1, 14, "Picture"},
    {1, 15, "Logo"},
    {1, 16, "SwitchMultiple"},
    {2, -1, "Unused"},
    {2, 0, "Group"},
    {2, 1, "Control"},
    {2, 2, "Direct access"},
    {2, 3, "Snapshot"},
    {2, 4, "System settings"},
};

const TableVersionRow tableVersions[TableVersionCount] = {
    {"TarvexData", 1, 0},
    {"TarvexSlots", 4, 0},
    {"Controls", 3, 0},
    {"DeviceChannels", 1, 0},
    {"Devices", 1, 1},
    {"Groups", 1, 1},
    {"Pictures", 1, 1},
    {"ProjectInformation", 2, 0},
    {"ProjectSettings", 1, 0},
    {"Snapshots", 1, 0},
    {"SnapshotValues", 1, 0},
    {"SourceGroups", 2, 3},
    {"Views", 1, 1},
};

const WorkingIndex workingIndexes[WorkingIndexCount] = {
    { "DeviceChannels",
      "CREATE INDEX IF NOT EXISTS DeviceChannelsByChannel ON DeviceChannels(DeviceId, DeviceChannel)" },
};

} // namespace P7742::DataModel::ProjectSchema
