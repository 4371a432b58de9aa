#pragma once

#include "documents/fixed_fonts.h"
#include "documents/model/editor_buffer.h"
#include "documents/paragraphs/editor_paragraphs.h"

#include <QStringView>
#include <memory>

namespace kv::test {

// A fixed-metric document whose font 0 is 12 points (a letter 8 pixels
// wide, a space 4, a line 16 high with its base line 12 down), its text set
// from markup and its bounds `width` wide, so that the text region of an
// unindented line is width - 10 (the 5-pixel margin on each side).
inline std::unique_ptr<TFixedFontsInfo> NewLayoutDocument(QStringView markup, int width = 600)
{
    auto info = NewFixedDocument();
    info->eiBoundRect = {0, 0, width, 400};
    info->eiFonts->SetDefaultFormat(FaceFormat(u"Times New Roman", 12));
    info->eiBuffers->SetFormatText(markup);
    return info;
}

}  // namespace kv::test
