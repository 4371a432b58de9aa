#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace kv {

class TByteWriter;
class TProcedureInfo;

// A scene's library of procedures and functions, in the order they were
// declared and are stored. It owns them.
class TProcedureList {
public:
    TProcedureList();
    ~TProcedureList();

    // A new procedure without body from a header: "Sub Name", "Sub
    // Name(params)", "Function Name : Kind", "Function Name(params) : Kind",
    // keywords and kinds in any case, each parameter "name Number" or "name
    // String" ("$" put in front when missing). Null when the header does not
    // read, the name holds one of ! # $ & * + , - . / : ; < > ? @ [ ] ^ _ { },
    // or the library already has a procedure of that name.
    std::unique_ptr<TProcedureInfo> MakeProcedure(QStringView declaration) const;
    // MakeProcedure, appended or inserted at index (held to 0..Count());
    // the new procedure, or null.
    TProcedureInfo* AddProcedure(QStringView declaration);
    TProcedureInfo* InsertProcedure(QStringView declaration, int index);

    void Add(std::unique_ptr<TProcedureInfo> proc);
    // Null outside 0..Count() - 1.
    TProcedureInfo* GetItem(int index) const;
    int Count() const { return int(FList.size()); }
    int IndexOf(const TProcedureInfo* proc) const;
    // Removes and frees proc; nothing for null or a procedure of another list.
    void DeleteProc(const TProcedureInfo* proc);
    void FreeAll();

    // The first procedure of that name, case ignored over every letter;
    // null for none.
    TProcedureInfo* GetProc(QStringView name) const;
    // The same among functions only (a return kind other than 0).
    TProcedureInfo* GetFunc(QStringView name) const;
    // Each procedure of procs replaces the one of its name here, or is
    // appended; either way as a copy whose body is unresolved.
    void ReplaceProcedures(const TProcedureList& procs);

    // Every procedure as a procedure block, in order; false when one did not fit.
    bool Write(TByteWriter& out) const;

private:
    std::vector<std::unique_ptr<TProcedureInfo>> FList;
};

}  // namespace kv
