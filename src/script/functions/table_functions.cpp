// Database objects over table files with memo fields, and in-memory data
// tables.

#include "database/search/search_field.h"
#include "database/search/table_find.h"
#include "database/search/table_seek.h"
#include "database/table/odf_file.h"
#include "graphics/image/dib_object.h"
#include "graphics/text/number_text.h"
#include "scene/handles/memo_picture_reader.h"
#include "scene/handles/object_manager.h"
#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// An 8-bit key longer than this matches nothing the index can hold.
constexpr qsizetype MaxNarrowKey = 255;

// The open table of a database object argument; null without one.
TODFFile* OpenTable(TFunctionCall& call, const TArgument& a)
{
    // KindOf checks the kind code before it calls the hook, so an object of another kind gives
    // null here as well.
    TObjTableFields* database = KindOf(call, a, KindDatabase, &TDGObjBase::AsTableFields);
    return database ? database->OpenTable() : nullptr;
}

// The database object and text of a call of exactly count arguments.
TObjTableFields* DatabaseAndText(TFunctionCall& call, int count, QString& text)
{
    // The count is checked before the arguments are read. A database without an open table is
    // refused too, so callers may dereference OpenTable() once they get a non-null result.
    if (call.Count() != count)
        return nullptr;
    TObjTableFields* database = KindOf(call, call.Arg(0), KindDatabase, &TDGObjBase::AsTableFields);
    const TArgument a = call.Arg(1);
    if (!database || !database->OpenTable() || !a.IsText())
        return nullptr;
    text = a.St;
    return database;
}

// Both searches take a database object and a text and answer with the number the search gives, or
// 0 when the arguments do not fit.
TValueKind SeekOrFind(TFunctionCall& call)
{
    QString text;
    TObjTableFields* database = DatabaseAndText(call, 2, text);
    if (!database)
        return call.Number(0);
    TODFFile& table = *database->OpenTable();
    if (call.Code() == fnFind)
        return call.Number(Find(table, text));
    // With index field type 0 the key is cut to its first 255 units, so a text of 300 units seeks
    // with 255. Other types, and Find above, get the text whole.
    return call.Number(Seek(table, GetIndexFieldType(table) == 0 ? text.left(MaxNarrowKey) : text));
}

TValueKind Memo(TFunctionCall& call)
{
    QString field;
    TObjTableFields* database = DatabaseAndText(call, 2, field);
    // Answered before the null check below because this code has to give a text even on failure:
    // the empty text, where the other memo codes give 0.
    if (call.Code() == fnGetMemoText)
        return call.Text(database ? database->MemoText(field) : QString());
    if (!database)
        return call.Number(0);
    TODFFile& table = *database->OpenTable();
    // Dereferenced without a check: DatabaseAndText found a scene object, and SceneObject gives
    // one only when the call has a scene file, so the handle table exists.
    TDGObjectManager& handles = *HandlesOf(call);
    switch (call.Code()) {
    case fnGetMemoDib: return call.Number(handles.GetMemoDib(&table, field));
    case fnGetMemoData: return call.Number(handles.GetMemoData(table, field));
    // Stands for fnGetMemoSize, the one remaining code registered for this handler.
    default: return call.Number(table.GetFm(field).mfSize);
    }
}

// Takes the database, the memo field and the number of a picture entry, and answers 1 when the
// scene reports the picture loaded, else 0.
TValueKind LoadMemoDibToEntry(TFunctionCall& call)
{
    QString field;
    TObjTableFields* database = call.Count() == 3 ? DatabaseAndText(call, 3, field) : nullptr;
    // The third argument is read only when the call has three; otherwise an empty argument takes
    // its place and the test below ends the call.
    const TArgument entry = call.Count() == 3 ? call.Arg(2) : TArgument{};
    if (!database || !entry.IsNumber())
        return call.Number(0);
    // SceneOf needs no null check here, since a database object is found only in a call with a
    // scene file.
    return call.Number(SceneOf(call)->LoadDibMemoToEntry(database->OpenTable(), field, Whole(entry)) ? 1 : 0);
}

// Here the database is the second argument, behind the tracker, so DatabaseAndText does not fit
// and the arguments are read one by one. The answer is 0 whether or not a picture was set.
TValueKind LoadMemoDibToTracker(TFunctionCall& call)
{
    if (call.Count() != 3)
        return call.Number(0);
    TObjImage* tracker = KindOf(call, call.Arg(0), KindTracker, &TDGObjBase::AsImage);
    TODFFile* table = OpenTable(call, call.Arg(1));
    const TArgument field = call.Arg(2);
    if (tracker && table && field.IsText()) {
        // The picture read from the memo is owned here and freed at the end of this if; SetImage
        // receives it by reference while it is alive.
        if (const std::unique_ptr<TDibObject> picture = ReadMemoPicture(*table, field.St))
            tracker->SetImage(*picture);
    }
    return call.Number(0);
}

TValueKind CreateNewODFFrom(TFunctionCall& call)
{
    QString file;
    TObjTableFields* database = DatabaseAndText(call, 2, file);
    // DatabaseAndText also asks for an open table, so a database object that has none answers 0
    // and no file is made.
    if (!database)
        return call.Number(0);
    const QString path = HandlesOf(call)->Resolve(file);
    // An empty path means the name was not resolved, and CreateNewODF is then not called.
    return call.Number(!path.isEmpty() && database->CreateNewODF(path) ? 1 : 0);
}

// --- data tables ---

TObjDataTable* DataTable(TFunctionCall& call, int least)
{
    // least is a minimum: further arguments are ignored. With fewer, the first argument is not
    // read and the caller gets null.
    return call.Count() >= least ? KindOf(call, call.Arg(0), KindDataTable, &TDGObjBase::AsDataTable) : nullptr;
}

// A column by number or by name; 0 for neither.
int32_t Column(const TObjDataTable& table, const TArgument& a)
{
    if (a.IsText())
        return table.ColumnOfName(a.St);
    return a.IsNumber() ? Whole(a) : 0;
}

// The arguments are table, column, row. The kind of the answer follows the cell: a number cell
// gives a number and a text cell a text, so a script can get either from the same call.
TValueKind GetTableData(TFunctionCall& call)
{
    TObjDataTable* table = DataTable(call, 3);
    // A null table may mean too few arguments, so the row is read only when there is a table.
    const TArgument row = table ? call.Arg(2) : TArgument{};
    if (!table || !row.IsNumber())
        return call.Number(0);
    double value = 0;
    QString text;
    switch (table->GetData(Column(*table, call.Arg(1)), Whole(row), value, text)) {
    case vkNumber: return call.Number(value);
    case vkText: return call.Text(text);
    // A cell that GetData reports as neither number nor text reads as 0.
    default: return call.Number(0);
    }
}

// Arguments are table, column, row and value. Answers 1 when the table accepted the value, and 0
// for a missing table, a row that is not a number or a refused write.
TValueKind SetTableData(TFunctionCall& call)
{
    TObjDataTable* table = DataTable(call, 4);
    if (!table)
        return call.Number(0);
    const int32_t column = Column(*table, call.Arg(1));
    const TArgument row = call.Arg(2), value = call.Arg(3);
    if (!row.IsNumber())
        return call.Number(0);
    // SetData takes a number and a text together. A number goes in with an empty text; anything
    // else goes in as its text with the number 0.
    const bool written = value.IsNumber() ? table->SetData(column, Whole(row), value.Value, QString())
                                          : table->SetData(column, Whole(row), 0, value.Text());
    return call.Number(written ? 1 : 0);
}

TValueKind TableRows(TFunctionCall& call)
{
    // Inserting and deleting name a row and so need a second argument; adding a row and clearing
    // need the table alone. The same flag keeps the row from being read when it is not required.
    const bool withRow = call.Code() == fnTableDataInsertRow || call.Code() == fnTableDataDeleteRow;
    TObjDataTable* table = DataTable(call, withRow ? 2 : 1);
    if (!table)
        return call.Number(0);
    const int32_t row = withRow ? Whole(call.Arg(1)) : 0;
    switch (call.Code()) {
    case fnTableDataNewRow: return call.Number(table->AddNewRow());
    case fnTableDataInsertRow: return call.Number(table->InsertNewRowAt(row));
    case fnTableDataDeleteRow: return call.Number(table->DeleteRow(row) ? 1 : 0);
    // Stands for fnTableDataClear, which answers 0 even though it has done its work.
    default: table->ClearData(); return call.Number(0);
    }
}

TValueKind IndexOf(TFunctionCall& call)
{
    TObjDataTable* table = DataTable(call, 3);
    if (!table)
        return call.Number(0);
    const int32_t column = Column(*table, call.Arg(1));
    const TArgument value = call.Arg(2);
    // The table searches by text, so a number is first turned into text: looking for the number 3
    // and for its text form comes to the same search.
    return call.Number(table->IndexOf(column, value.IsNumber() ? FloatToStrValue(value.Value) : value.Text()));
}

}  // namespace

// Codes that share a handler are told apart inside it by call.Code(). Memo and TableRows treat
// their last code as the default, so a code added to their groups without a case of its own would
// run as fnGetMemoSize or fnTableDataClear.
void AddTableFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnSeek, fnFind}, SeekOrFind);
    table.Add({fnGetMemoText, fnGetMemoDib, fnGetMemoData, fnGetMemoSize}, Memo);
    table.Add({fnLoadMemoDibToEntry}, LoadMemoDibToEntry);
    table.Add({fnLoadMemoDibToTracker}, LoadMemoDibToTracker);
    table.Add({fnCreateNewODFFrom}, CreateNewODFFrom);
    table.Add({fnGetTableData}, GetTableData);
    table.Add({fnSetTableData}, SetTableData);
    table.Add({fnTableDataNewRow, fnTableDataInsertRow, fnTableDataDeleteRow, fnTableDataClear}, TableRows);
    table.Add({fnIndexOf}, IndexOf);
    // These are the two codes here whose answer can be a text taken from a table; the other
    // handlers answer with numbers.
    table.MarkOutside({fnGetMemoText, fnGetTableData});
}

}  // namespace kv
