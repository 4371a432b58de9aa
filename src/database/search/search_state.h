#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TODFFile;
class TODFFormula;
class TStructItem;

// Key records of the index work file, as the index events see them.
struct TIdxRec {
    uint32_t Position = 0;
    char Contents[256] = {};  // 8-bit, NUL-terminated
};
struct TIdxWideRec {
    uint32_t Position = 0;
    char16_t Contents[256] = {};  // NUL-terminated
};
struct TIdxRecNum {
    uint32_t Position = 0;
    uint8_t Value[6] = {};  // the 6-byte real
};

using TStringIndexEvent = std::function<void(TODFFile* Sender, const QString& FieldName, TIdxRec& Rec)>;
using TWideStringIndexEvent = std::function<void(TODFFile* Sender, const QString& FieldName, TIdxWideRec& Rec)>;
using TNumberIndexEvent = std::function<void(TODFFile* Sender, const QString& FieldName, TIdxRecNum& Rec)>;
// st1 is the record's text, st2 the key; FResult starts at 0.
using TStrCompEvent =
    std::function<void(TODFFile* Sender, QByteArrayView st1, QByteArrayView st2, int32_t& FResult)>;
using TStrNearCompEvent =
    std::function<void(TODFFile* Sender, QByteArrayView st1, QByteArrayView st2, int Len, int32_t& FResult)>;
// After each record of a replace; the scene's load progress is another event.
using TODFProgressEvent = std::function<void(TODFFile* Sender, uint32_t APosition)>;

// A relation makes a second table follow this one: after every move, the
// related table goes to the record whose pField equals this table's pRelate.
struct TODFRelation {
    TODFFile* pArea = nullptr;       // the related table
    TStructItem* pField = nullptr;   // in the related table (set on it)
    TStructItem* pRelate = nullptr;  // in this table
};

// What the key searches, relations and finds keep with a table.
class TODFSearchState {
public:
    explicit TODFSearchState(TODFFile& owner);
    // Clears every relation that points at the owner, so none is left dangling.
    ~TODFSearchState();
    TODFSearchState(const TODFSearchState&) = delete;
    TODFSearchState& operator=(const TODFSearchState&) = delete;

    TStringIndexEvent OnStringIndex;
    TWideStringIndexEvent OnWideStringIndex;
    TNumberIndexEvent OnNumberIndex;
    TStrCompEvent OnStrComp;
    TStrNearCompEvent OnStrNearComp;
    TODFProgressEvent OnProgress;

    // IndexOn leaves out records whose text key is empty.
    bool idxRemoveBlank = false;
    TODFRelation odfRelation;
    std::unique_ptr<TODFFormula> FFindingFormula;
    uint32_t FFindingAt = 0;
    // Set while this table's relation runs, so that a cycle of relations ends.
    bool FRelating = false;

private:
    TODFFile& FOwner;
};

}  // namespace kv
