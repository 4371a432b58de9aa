#pragma once

#include <QImage>

namespace kv {

// The tool bar's buttons, drawn here with QPainter like the rest of the
// window's pictures.
enum class TToolGlyph { Back, Explains, Multiple, Remember };

// Pixels per button unit of the tool buttons' pictures.
inline constexpr int ToolGlyphScale = 2;

// The button's two looks side by side, at their rest and pressed, each
// ToolGlyphScale times the button's size: 66.5 × 40 units for Back,
// 102 × 44 for the others.
QImage ToolButtonGlyph(TToolGlyph glyph);

}  // namespace kv
