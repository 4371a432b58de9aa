#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TODFFile;
class TODFFormula;

// Type codes of a formula value.
enum TFormulaType : uint8_t {
    vtNone = 0,  // an argument error: no value
    vtNumber = 2,
    vtText = 3,
    vtDate = 4,     // days since 1899-12-30 in the number slot
    vtLogical = 5,  // 1 or 0 in the number slot
};

// One evaluated value: its type and both slots.
struct TFormulaValue {
    uint8_t type = vtNone;
    double value = 0;
    QString text;
};

// Record visits that one evaluation of a formula may make (formula_work.h).
constexpr uint64_t FormulaVisitBudget = 1'000'000;

// Token kinds (ttkType); functions use their own codes 6..57.
enum TTokenKind : uint8_t {
    tkUnknownFunction = 0,  // a group after a name that is no function
    tkField = 1,
    tkNumber = 2,  // also a group, when the token has a child
    tkText = 3,
};

// One operand of a formula with the operator that follows it.
class TODFToken {
public:
    TODFToken(TODFFile* AODF, double Value, uint8_t AType, const QString& st, uint8_t AOperator,
              std::unique_ptr<TODFFormula> ANext);
    ~TODFToken();

    // The token's value on its table's current record; returns the type code.
    uint8_t GetValue(double& value, QString& text) const;

    TODFFile* ODF = nullptr;  // the table a field token reads; not owned
    double ttkValue = 0;      // a number, or the 0-based field index (-1: no such field)
    QString ttkString;
    uint8_t ttkType = 0;
    uint8_t ttkOperator = 0;
    // A field of another open table is read through its slot, so that a
    // formula kept after that table was closed reads 0 instead of freed memory.
    int ttkSlot = 0;
    std::unique_ptr<TODFFormula> ttkChildExpr;  // group contents or function arguments
};

// A parsed formula: a group of tokens combined left to right.
class TODFFormula {
public:
    TODFFormula();
    ~TODFFormula();

    uint8_t GetValue(double& value, QString& text) const;
    // The value on the current record; as the outermost evaluation it may
    // visit records that many times, and gives no value when it runs out.
    TFormulaValue Value(uint64_t visitBudget = FormulaVisitBudget) const;
    void Add(std::unique_ptr<TODFToken> token);
    void Clear();
    // Null outside the list.
    TODFToken* Items(int index) const;
    TODFToken* GetItems(int index) const { return Items(index); }
    int Count() const { return int(FList.size()); }

private:
    std::vector<std::unique_ptr<TODFToken>> FList;
};

// Turns formula text into a token tree, resolving field names against `table`
// (which may be null) and the other open tables. The language has no syntax
// errors; what it cannot read counts as 0 or is skipped.
std::unique_ptr<TODFFormula> ParseODFFormula(TODFFile* table, QStringView text);

}  // namespace kv
