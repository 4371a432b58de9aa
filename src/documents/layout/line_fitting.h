#pragma once

#include "documents/paragraphs/para_format.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

namespace kv {

class TEditorInfo;
class TObjectItem;
class TParagraphItem;

// Where a document's lines break and how tall they are. Every routine works
// on the context's current line (eiCurrentLine): the caller prepares its
// regions (NextLineParagraph), the routines fill in the rest, and the line
// list copies it. Document pixels at 96 per inch; a paragraph's tab stops
// lie 5 pixels right of the origin of its inches.

// The paragraph's format; the default one for none (an empty table).
const TParaFormat& LayoutFormat(const TParagraphItem* para);

// The pixel x of a tab stop, before the 5-pixel margin.
int TabPixel(const TTab& tab);

// The object an anchor of that format byte shows in the line; nullptr for
// none and for a floated object, which the line neither measures nor draws
// (the floated objects are placed and drawn on their own).
TObjectItem* InlineObject(const TEditorInfo& info, uint8_t formatByte);

// The stop a TAB at pen x (less the 5-pixel margin) goes to: the first of
// the first 50 stops right of x, else the 51st.
int TabStopIndex(float x, const std::array<TTab, TabCount>& tabs);

// Fits one line beginning at start into the current line's region: fills
// tmIndex (the next line's start), tmLength, tmWidth, tmHeight,
// tmTextHeight, tmBaseline, tmBreakPara and tmEndOfDoc; the line height.
// Every line takes at least one character. A paragraph of none (an empty
// table) lays out with the default format.
int FitLine(qsizetype start, const TParagraphItem* para, TEditorInfo& info);

// Narrows the current line's region beside the floated objects that wrap
// text across the band from absY, height high; where less than half an inch
// is left beside one, the line moves below it (MoreHeight). Whether any
// object met the line.
bool WrapLineRegion(int absY, int height, TEditorInfo& info);

// FitLine, and once more in the narrowed region when floated objects meet
// the line. No third pass, even when the new height meets other objects.
void LayoutLine(int absY, qsizetype start, const TParagraphItem* para, TEditorInfo& info);

// LayoutLine from the full text region; the next line's start.
uint32_t LayoutLineAt(int absY, qsizetype start, const TParagraphItem* para, TEditorInfo& info);

// Prepares the current line for the line that starts at idx: after a
// paragraph end the geometry of the new paragraph, whose entry para becomes;
// otherwise the continuation region of the same one.
void NextLineParagraph(qsizetype idx, TParagraphItem*& para, TEditorInfo& info);

}  // namespace kv
