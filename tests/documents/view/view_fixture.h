#pragma once

#include "documents/editor/processor_fixture.h"
#include "documents/view/document_view.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

namespace kv::test {

// A view whose fonts measure with fixed metrics (font 0 at 12 points: a
// letter 8 pixels, a space 4, a line 16 high), drawn at scale 1 as the
// document object draws it, width × height.
inline std::unique_ptr<TDocumentView> NewView(float width = 300, float height = 200)
{
    auto view = std::make_unique<TDocumentView>(nullptr, [](TAbstractFormatEditor& editor, const TRectF& bounds) {
        auto p = TEditorInfo::Create<TFixedProcessor>(&editor, bounds, editor);
        p->SetDefaultCharFormat(FaceFormat(u"Times New Roman", 12));
        return std::unique_ptr<TEditorProcessor>(std::move(p));
    });
    view->SetScaleFactor(1);
    view->SetSize(width, height);
    return view;
}

// Markup of count one-line paragraphs, "l0", "l1", ..., 16 pixels each.
inline QString Lines(int count)
{
    QString markup;
    for (int i = 0; i < count; ++i)
        markup += QStringLiteral("<f0>l%1").arg(i) + (i + 1 < count ? u"<p0:0>"_qs : u"<e0:0>"_qs);
    return markup;
}

// The view painted on white.
inline QImage Painted(TDocumentView& view)
{
    QImage picture(int(view.Width()), int(view.Height()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    view.Paint(canvas);
    canvas.end();
    return picture;
}

inline bool Inked(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

}  // namespace kv::test
