#pragma once

#include "graphics/geometry/path_data_ex.h"

#include <QString>

namespace kv {

// One glyph of the symbol table in glyph units (200 to the em): its outline,
// the height of its em box and the distance from the box's top to the base line.
struct TSymbolGlyph {
    QString Data;         // the outline as path text
    TPathDataEx Outline;  // the same, read once
    float Height = 0;
    float Baseline = 0;
};

// The vector glyphs of "Symbols.oda", glyph n in record n. The table is read
// once, on the first request, and every glyph is kept: glyphs are asked for
// at every paint, and opening a table for each would cost far more than the
// few kilobytes the outlines take.

// The glyph of record index, or null when the table is missing, cannot be
// opened or has no such record.
const TSymbolGlyph* FindSymbolGlyph(int index);
// The built-in filled circle that stands in for a missing glyph.
const TSymbolGlyph& FallbackSymbolGlyph();
// Whether the table could be opened, and its number of records (0 when not).
bool SymbolTableOpened();
int SymbolRecordCount();

// The folder of the program's executable joined with "Symbols.oda", unless
// another file was chosen.
QString SymbolsFileName();
// Reads the glyphs from another file from now on (an empty name returns to
// the one beside the program); the glyphs read so far are dropped.
void SetSymbolsFileName(const QString& fileName);

}  // namespace kv
