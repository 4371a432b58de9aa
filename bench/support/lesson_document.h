#pragma once

// A formatted document of about 50 pages at 700 × 1000: Vietnamese lesson
// text in four character formats, with an inline picture and an equation
// in every other paragraph. The layout and the view benchmarks share it.

#include "canvas/equation/equation.h"
#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_buffer.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/equation_obj.h"
#include "documents/objects/image_obj.h"

#include <QImage>
#include <QString>
#include <memory>

namespace kv::bench {

constexpr int PageWidth = 700;
constexpr int PageHeight = 1000;
constexpr int Paragraphs = 356;

inline TCharFormat Format(QStringView face, int16_t height, uint8_t attr = 0)
{
    TCharFormat f;
    f.ftFaceName.SetText(face);
    f.ftHeight = height;
    f.ftAttr = attr;
    f.ftScale = 100;
    return f;
}

// Appends the lesson's text and objects to the document; a character on
// page 25.
inline qsizetype FillLessonDocument(TEditorProcessor& p)
{
    const QString sentence = QStringLiteral(
        "Mẹ mua một quả dưa hấu, cả nhà ăn hết ba phần tư quả dưa; phần còn lại mẹ chia đều cho hai bạn "
        "nhỏ. ");
    p.eiFonts->SetDefaultFormat(Format(u"Times New Roman", 12));
    const uint8_t fonts[] = {0, uint8_t(p.eiFonts->SearchFont(Format(u"Times New Roman", 12, caBold))),
                             uint8_t(p.eiFonts->SearchFont(Format(u"Arial", 14))),
                             uint8_t(p.eiFonts->SearchFont(Format(u"Times New Roman", 12, caItalic)))};
    TEditorBuffer& b = *p.eiBuffers;
    QImage picture(60, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::darkCyan);
    qsizetype editAt = 0;
    for (int i = 0; i < Paragraphs; ++i) {
        for (int s = 0; s < 6; ++s)
            b.InsertChar(sentence, fonts[(i + s) % 4], b.TextLength());
        if (i % 2 == 0 && p.eiObjects->Count() < 250) {
            const uint8_t picId = p.eiObjects->GetNewID();
            p.eiObjects->AddNewObject(std::make_unique<TImageObj>(p, picId, TObjectInfo{}, picture));
            b.InsertChar(u"\x01", picId, b.TextLength());
            const uint8_t eqId = p.eiObjects->GetNewID();
            p.eiObjects->AddNewObject(
                std::make_unique<TFEEquationObj>(p, eqId, std::make_unique<TEquation>(), TFontID{}));
            b.InsertChar(u"\x01", eqId, b.TextLength());
        }
        b.InsertChar(u"\r\n", 0, b.TextLength());
        if (i == Paragraphs / 2)
            editAt = b.TextLength() - 40;
    }
    return editAt;
}

}  // namespace kv::bench
