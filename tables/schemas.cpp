/*
 * Builds the schema of each table file once, on first call, in a function-local static, and
 * returns a reference to it, so every caller of one function shares the same instance. The helpers
 * in the anonymous namespace fill a FieldDef with a name and a type, and give text fields a width;
 * the others leave size at 0. Options is assembled step by step because it repeats numbered
 * fields. The other schemas are literal lists. A trailing true sets ownerOnly for that schema.
 */
#include "tables/schemas.h"

namespace quillon::schemas {

namespace {

FieldDef autoInc(const QString& name) { return {name, FieldType::AutoInc}; }
// Only text fields carry a width. It is kept as schema data, and values longer than it are not
// cut.
FieldDef text(const QString& name, int size) { return {name, FieldType::String, size}; }
FieldDef integer(const QString& name) { return {name, FieldType::Integer}; }
FieldDef boolean(const QString& name) { return {name, FieldType::Boolean}; }
FieldDef dateTime(const QString& name) { return {name, FieldType::DateTime}; }
FieldDef blob(const QString& name) { return {name, FieldType::Blob}; }

// Field order sets the positions that Table::field(int) uses. ID is 0, Style 1 and DownloadPath 2.
// StrtURL1..5 take 3..7, FromEMail 8 and ToEMail1..10 take 9..18. The final block then runs from
// DispWebPages at 19 to LastUpdated at 28, 29 fields in all.
TableSchema makeOptions() {
    TableSchema schema{"Options", {autoInc("ID"), text("Style", 25), text("DownloadPath", 150)}};
    // The loop counter replaces %1, which gives StrtURL1 through StrtURL5, each 150 wide.
    for (int i = 1; i <= 5; ++i)
        schema.fields.append(text(QStringLiteral("StrtURL%1").arg(i), 150));
    schema.fields.append(text("FromEMail", 50));
    for (int i = 1; i <= 10; ++i)
        schema.fields.append(text(QStringLiteral("ToEMail%1").arg(i), 50));
    schema.fields +=
        {boolean("DispWebPages"), boolean("AutoFillEMail"), boolean("DispToolBar"),
         text("UserName", 50),    integer("WinLeft"),       integer("WinTop"),
         integer("WinWidth"),     integer("WinHeight"),     text("BackgroundPicture", 200),
         dateTime("LastUpdated")};
    return schema;
}

}  // namespace

const TableSchema& options() {
    // C++ initialises this static exactly once, even when several threads make the first call at
    // the same time.
    static const TableSchema schema = makeOptions();
    return schema;
}

const TableSchema& thumbs() {
    static const TableSchema schema{"Thumbs",
                                    {autoInc("ID"), text("URLName", 50), text("URL", 150),
                                     blob("Image"), dateTime("DateCreated")}};
    return schema;
}

const TableSchema& history() {
    // Here DateCreated is a 26-wide text, not a DateTime as in Thumbs and Toolbar. Its values are
    // therefore held as QString.
    static const TableSchema schema{
        "History", {autoInc("ID"), text("URLName", 50), text("URL", 150), text("DateCreated", 26)}};
    return schema;
}

const TableSchema& toolbar() {
    static const TableSchema schema{
        "Toolbar", {autoInc("ID"), text("URLName", 50), text("URL", 150), dateTime("DateCreated")}};
    return schema;
}

const TableSchema& listDefs() {
    static const TableSchema schema{"ListDefs",
                                    {autoInc("ID"), text("ListName", 50), text("ListDesc", 100),
                                     text("IconPath", 150), dateTime("DateCreated")}};
    return schema;
}

const TableSchema& listDtl() {
    static const TableSchema schema{
        "ListDtl",
        {autoInc("ID"), text("ListName", 50), text("URL", 150), dateTime("DateCreated")}};
    return schema;
}

const TableSchema& favFolders() {
    static const TableSchema schema{
        "FavFolders",
        {autoInc("ID"), text("ParentFldr", 100), text("Folder", 100), dateTime("DateCreated")}};
    return schema;
}

const TableSchema& favDetl() {
    static const TableSchema schema{
        "FavDetl",
        {autoInc("ID"), text("ParentFldr", 100), text("Folder", 100), text("URLName", 50),
         text("URL", 150), text("DateCreated", 26)}};
    return schema;
}

// The trailing true sets ownerOnly, so files written with this schema are readable by their owner
// only.
const TableSchema& passwords() {
    static const TableSchema schema{
        "Passwords",
        {autoInc("ID"), text("URLName", 50), text("URL", 150), text("UserID", 50),
         text("Password", 50), dateTime("DateCreated")},
        true};
    return schema;
}

// This schema has no AutoInc field, so append() assigns no counter value to its rows. LastUpdated
// is a 24-wide text. Its files are ownerOnly.
const TableSchema& emailCfg() {
    static const TableSchema schema{
        "EMailCfg",
        {text("AccountName", 20), text("POPServer", 50), integer("POPPort"),
         text("POPAccount", 50), text("POPPassword", 20), text("EMailAddress", 50),
         text("SMTPServer", 50), integer("SMTPPort"), text("SMTPType", 12),
         text("SMTPAccount", 50), text("SMTPPassword", 20), text("LastUpdated", 24)},
        true};
    return schema;
}

const TableSchema& emailAddr() {
    static const TableSchema schema{"EMailAddr",
                                    {autoInc("ID"), text("EMailName", 150), text("EMailAddr", 150),
                                     text("DateCreated", 25), dateTime("LastUpdated")}};
    return schema;
}

// Folder is 20 wide here, against 100 in FavFolders and FavDetl.
const TableSchema& tranBookMrks() {
    static const TableSchema schema{"TranBookMrks",
                                    {autoInc("ID"), text("ParentFldr", 100), text("Folder", 20),
                                     text("URLName", 50), text("URL", 150)}};
    return schema;
}

const TableSchema& tranLists() {
    static const TableSchema schema{
        "TranLists",
        {autoInc("ID"), text("ListName", 50), text("ListDesc", 100), text("URL", 150)}};
    return schema;
}

}  // namespace quillon::schemas
