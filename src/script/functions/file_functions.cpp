// Files and directory searches in the data folder, by handle of the scene's
// handle table; every name a script gives is resolved there.

#include "scene/handles/object_manager.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/formula/text_limit.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

#include <algorithm>

namespace kv {
namespace {

// The file or search handle of the first argument; 0 for none.
int32_t HandleArg(TFunctionCall& call)
{
    // The default TArgument is the number 0, so a call without arguments also ends as handle 0.
    const TArgument a = call.Count() >= 1 ? call.Arg(0) : TArgument{};
    return a.IsNumber() ? Whole(a) : 0;
}

// A text length a script asks for, kept to what a formula text may hold.
int32_t TextCount(TFunctionCall& call, const TArgument& a)
{
    // Only the upper end is limited: 2000000 is logged and becomes 1048576, while a negative count
    // goes on unchanged to the handle table.
    const int32_t count = Whole(a);
    if (count <= MaxFormulaText)
        return count;
    call.Scene().MacroLog(QStringLiteral("Text length refused: %1").arg(count));
    return int32_t(MaxFormulaText);
}

// Serves the functions whose first argument is a file name or a search pattern. The name must be a
// text; numbers are not converted.
TValueKind ByName(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    const TArgument name = call.Count() >= 1 ? call.Arg(0) : TArgument{};
    const bool given = call.Count() >= 1 && name.IsText();
    // -1 tells a missing or non-text name from 0, a file that does not exist. It is tested before
    // the handle table, so this answer does not depend on having one.
    if (call.Code() == fnFileExists && !given)
        return call.Number(-1);
    if (!handles || !given)
        return call.Number(0);
    switch (call.Code()) {
    case fnFileCreate: return call.Number(handles->CreateFile(name.St));
    case fnFileExists: return call.Number(handles->FileExists(name.St) ? 1 : 0);
    case fnFileDelete: return call.Number(handles->DeleteFile(name.St) ? 1 : 0);
    default: return call.Number(handles->FileFindFirst(name.St));
    }
}

// Any write argument other than 0 asks for writing, fractions and negative numbers included.
TValueKind FileOpen(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Number(0);
    const TArgument name = call.Arg(0), write = call.Arg(1);
    if (!name.IsText() || !write.IsNumber())
        return call.Number(0);
    return call.Number(handles->OpenFile(name.St, write.Value != 0));
}

// Each case tests handles itself, because the answer without a handle table differs from one
// function to the next.
TValueKind OfHandle(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    const int32_t handle = HandleArg(call);
    switch (call.Code()) {
    case fnFileClose: return call.Number(handles && handles->CloseFile(handle) ? 1 : 0);
    case fnFileSize: return call.Number(handles ? handles->FileSize(handle) : 0);
    // Without a handle table the answer is 1, so a script loop that reads until the end stops
    // instead of running on.
    case fnFileEof: return call.Number(!handles || handles->IsEndOfFile(handle) ? 1 : 0);
    case fnFileReadLn: return call.Text(handles ? handles->FileReadLn(handle) : QString());
    case fnFileFindClose: return call.Number(handles ? handles->FileFindClose(handle) : 0);
    // A handle of 0 has the argument evaluated a second time, to tell the number 0 from a wrong
    // kind, which gives -1.
    default:
        // HandleArg read the argument: 0 stands for none and for a wrong kind.
        if (call.Count() < 1 || (handle == 0 && !call.Arg(0).IsNumber()))
            return call.Number(-1);
        return call.Number(handles ? handles->FileFindNext(handle) : 0);
    }
}

// Reads the position and, given a second number, also moves it. The target is passed as a double
// and not through Whole, so it is not narrowed to 32 bits.
TValueKind FilePosition(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 1)
        return call.Number(0);
    const int32_t handle = HandleArg(call);
    // Taken before the move, so the call returns the old position even when it sets a new one.
    const double before = handles->FilePosition(handle);
    if (call.Count() >= 2) {
        const TArgument to = call.Arg(1);
        if (to.IsNumber())
            handles->FileSetPosition(handle, to.Value);
    }
    return call.Number(before);
}

// 3 bytes read and write as 2.
int32_t ValueSize(const TArgument& a)
{
    // Sizes other than 3 pass through unchanged; judging them is left to the handle table.
    const int32_t size = Whole(a);
    return size == 3 ? 2 : size;
}

// The size is evaluated before the handle, and a size that is no number gives 0 without evaluating
// the handle. This order matters when the arguments call functions themselves.
TValueKind FileRead(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Number(0);
    const TArgument size = call.Arg(1);
    return call.Number(size.IsNumber() ? handles->FileReadValue(HandleArg(call), ValueSize(size)) : 0);
}

// Value and size are evaluated and checked first, so nothing is written when either has the wrong
// kind.
TValueKind FileWrite(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 3)
        return call.Number(0);
    const TArgument value = call.Arg(1), size = call.Arg(2);
    if (!value.IsNumber() || !size.IsNumber())
        return call.Number(0);
    return call.Number(handles->FileWriteValue(HandleArg(call), value.Value, ValueSize(size)) ? 1 : 0);
}

// Serves both text codes, which differ only in the reader called. The count goes through
// TextCount, so one call asks for at most MaxFormulaText. Failures give the empty text, keeping
// the result a text in every case.
TValueKind FileReadText(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Text({});
    const TArgument count = call.Arg(1);
    if (!count.IsNumber())
        return call.Text({});
    const int32_t handle = HandleArg(call), n = TextCount(call, count);
    return call.Text(call.Code() == fnFileReadText ? handles->FileReadText(handle, n)
                                                   : handles->FileReadUnicodeText(handle, n));
}

// The count is a separate argument and is not compared with the length of the text here.
TValueKind FileWriteText(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 3)
        return call.Number(0);
    const TArgument text = call.Arg(1), count = call.Arg(2);
    if (!text.IsText() || !count.IsNumber())
        return call.Number(0);
    return call.Number(handles->FileWriteText(HandleArg(call), text.St, TextCount(call, count)) ? 1 : 0);
}

// A number is written as a 32-bit whole number, so a script that wants decimals must pass a text.
// Dates, booleans and objects write no line and give 0.
TValueKind FileWriteLn(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Number(0);
    const TArgument value = call.Arg(1);
    QString line;
    if (value.IsNumber())
        line = QString::number(Whole(value));
    else if (value.IsText())
        line = value.St;
    else
        return call.Number(0);
    return call.Number(handles->FileWriteLn(HandleArg(call), line) ? 1 : 0);
}

// The kind of the result depends on the second argument: left out or 0 it gives the found name as
// text, otherwise a number. The early failures give the number 0, even where a name was asked for.
TValueKind FileFindInfo(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 1)
        return call.Number(0);
    const int32_t handle = HandleArg(call);
    int32_t what = 0;
    if (call.Count() >= 2) {
        const TArgument a = call.Arg(1);
        if (!a.IsNumber())
            return call.Number(0);
        what = Whole(a);
    }
    if (what == 0)
        return call.Text(handles->FileFindGetName(handle));
    return call.Number(handles->FileFindGetInfo(handle, what));
}

}  // namespace

// Registers each code once; the functions that serve several codes tell them apart by Code().
void AddFileFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnFileCreate, fnFileExists, fnFileDelete, fnFileFindFirst}, ByName);
    table.Add({fnFileOpen}, FileOpen);
    table.Add({fnFileClose, fnFileSize, fnFileEof, fnFileReadLn, fnFileFindNext, fnFileFindClose}, OfHandle);
    table.Add({fnFilePosition}, FilePosition);
    table.Add({fnFileRead}, FileRead);
    table.Add({fnFileWrite}, FileWrite);
    table.Add({fnFileReadText, fnFileReadUText}, FileReadText);
    table.Add({fnFileWriteText}, FileWriteText);
    table.Add({fnFileWriteLn}, FileWriteLn);
    table.Add({fnFileFindInfo}, FileFindInfo);
    // Marks the codes that can return file contents or file names as text. The mark belongs to the
    // code and not to its arguments, so fnFileFindInfo carries it even when it gives a number. A
    // new function here that returns such text needs the mark too.
    table.MarkOutside({fnFileReadLn, fnFileReadText, fnFileReadUText, fnFileFindInfo});
}

}  // namespace kv
