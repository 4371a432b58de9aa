#pragma once

#include "scene/object/value_kind.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace kv {

class TDGObjBase;
class TFunctionCall;
class TToken;
struct TProccessInfo;

using TFormulaFunction = TValueKind (*)(TFunctionCall& call);

// The built-in functions by token type. A type without a function answers
// kind 0 and evaluates no argument.
class TFormulaFunctionTable {
public:
    // The one function of several codes; a family tells them apart by Code().
    void Add(std::initializer_list<uint8_t> codes, TFormulaFunction function);
    TFormulaFunction Get(uint8_t code) const;
    // The functions that answer text from outside the scene's own scripts
    // (files, table fields and memos, the host), which must never run as
    // script (outside_text.h).
    void MarkOutside(std::initializer_list<uint8_t> codes);
    bool ReadsOutside(uint8_t code) const;

private:
    std::array<TFormulaFunction, 156> functions_{};
    std::array<bool, 156> outside_{};
};

// Each subject adds its functions.
void AddNumberFunctions(TFormulaFunctionTable& table);
void AddConversionFunctions(TFormulaFunctionTable& table);
void AddTextFunctions(TFormulaFunctionTable& table);
void AddChoiceFunctions(TFormulaFunctionTable& table);
void AddDateFunctions(TFormulaFunctionTable& table);
void AddColourFunctions(TFormulaFunctionTable& table);
void AddGeometryFunctions(TFormulaFunctionTable& table);
void AddRandomFunctions(TFormulaFunctionTable& table);
void AddObjectFunctions(TFormulaFunctionTable& table);
void AddItemFunctions(TFormulaFunctionTable& table);
void AddPictureFunctions(TFormulaFunctionTable& table);
void AddMediaFunctions(TFormulaFunctionTable& table);
void AddHostFunctions(TFormulaFunctionTable& table);
void AddVariableFunctions(TFormulaFunctionTable& table);
void AddFileFunctions(TFormulaFunctionTable& table);
void AddArrayFunctions(TFormulaFunctionTable& table);
void AddTableFunctions(TFormulaFunctionTable& table);

// The table with every subject's functions, made on first use.
const TFormulaFunctionTable& FormulaFunctions();

// Runs the built-in function of the token's type (6..161) on its argument list.
TValueKind RunFormulaFunction(const TToken& token, const TProccessInfo& info, double& value, QString& st,
                              TDGObjBase*& obj);

}  // namespace kv
