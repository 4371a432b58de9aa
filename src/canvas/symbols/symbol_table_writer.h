#pragma once

#include <QString>
#include <vector>

namespace kv {

// One record of a symbol table: the glyph outline as path text in glyph
// units, the height of its em box and its base line below the box's top.
struct TSymbolRecord {
    int Number = 0;
    QString Data;
    double Height = 0;
    double Baseline = 0;
};

// Writes an archived symbol table with the fields Data (a text memo), Height
// and Baseline, record n holding glyph n; numbers that no record gives stay
// empty records. The file is replaced as a whole. False, with what went
// wrong in `error`, when it cannot be written.
bool WriteSymbolTable(const QString& fileName, std::vector<TSymbolRecord> records, QString& error);

}  // namespace kv
