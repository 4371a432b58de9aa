#pragma once

#include <QImage>

namespace kv {

// The window's buttons, drawn here with QPainter like the rest of its
// pictures: the tool bar's, and the caption bar's minimise and close.
enum class TToolGlyph { Back, Explains, Multiple, Remember, Minimize, Close };

// Pixels per button unit of the tool buttons' pictures.
inline constexpr int ToolGlyphScale = 2;

// The button's two looks side by side, at their rest and pressed, each
// ToolGlyphScale times the button's size: 66.5 × 40 units for Back,
// 102 × 44 for the other tools, 40 × 32 for the caption bar's.
QImage ToolButtonGlyph(TToolGlyph glyph);

}  // namespace kv
