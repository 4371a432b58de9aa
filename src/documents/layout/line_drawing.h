#pragma once

#include <QtGlobal>

namespace kv {

class TDGDibContext;
class TEditorInfo;
class TParagraphItem;

// The painting of one laid-out line, loaded into the context's current line
// (TEditorLines::GetLineInfoEx), in document pixels times the drawing scale.

// Paints the line whose top is at y: its paragraph's shading, its text and
// objects, its bullet and border. The height it takes; nothing (0) without
// a paragraph.
int DrawLine(TDGDibContext& canvas, int y, TParagraphItem* para, TEditorInfo& info);

// Draws count characters from start on the base line y: runs of one format
// and highlight state, tab segments with their leaders and bars, objects at
// their anchors; a justified line widened over its spaces (after its last
// TAB when it has one).
void DrawLineText(TDGDibContext& canvas, int y, qsizetype start, int count, const TParagraphItem* para,
                  TEditorInfo& info);

}  // namespace kv
