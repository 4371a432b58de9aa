#pragma once

#include "documents/fonts/char_format.h"
#include "documents/layout/line_info.h"
#include "documents/model/editor_types.h"
#include "documents/model/int_rect.h"
#include "documents/paragraphs/para_format.h"
#include "graphics/draw/colors.h"
#include "scene/geometry/rect_f.h"

#include <QByteArray>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <utility>

class QObject;

namespace kv {

class TEditorBuffer;
class TEditorFonts;
class TEditorLines;
class TEditorObjects;
class TObjectItem;
struct TObjectInfo;
class TEditorPages;
class TEditorParagraphs;
class THyperLinks;
class TTextEngine;

// The shared context of one formatted document. It owns the document's model
// (text buffer, font table, paragraph table, embedded objects, links,
// pages), through which each of them reaches the others, and holds what they
// and the layout share: the owner control, the bounds, the current index,
// selection, highlight, mark style, document type and drawing scale.
//
// A context is made only through Create: the first entries of its font and
// paragraph tables come from GetDefaultCharFormat and GetDefaultParaFormat,
// which a derived context overrides, and C++ calls no override while the
// object is being constructed. So Create builds the object first and asks
// for the defaults after; the constructors take the key that only Create
// can make.
class TEditorInfo {
public:
    class TKey {
        friend class TEditorInfo;
        TKey() = default;
    };

    template <class TContext = TEditorInfo, class... TArgs>
    static std::unique_ptr<TContext> Create(QObject* editor, const TRectF& boundRect, TArgs&&... args)
    {
        auto info = std::make_unique<TContext>(TKey(), editor, boundRect, std::forward<TArgs>(args)...);
        info->CreateDefaults();
        return info;
    }

    TEditorInfo(TKey, QObject* editor, const TRectF& boundRect);
    virtual ~TEditorInfo();
    TEditorInfo(const TEditorInfo&) = delete;
    TEditorInfo& operator=(const TEditorInfo&) = delete;

    // An all-zero format in "Times New Roman" at 14 points.
    virtual TCharFormat GetDefaultCharFormat() const;
    // The paragraph table's default format.
    virtual TParaFormat GetDefaultParaFormat() const;
    // What measures and draws the text of one font item: the platform's text
    // layout with unhinted metrics, so that lines break alike at every scale.
    virtual std::unique_ptr<TTextEngine> CreateTextEngine() const;
    // The kind data of a linked object, which the host keeps; none here.
    virtual QByteArray ObjectGetData(const TObjectInfo& info);
    // An embedded object was clicked; nothing here.
    virtual void ObjectClick(TObjectItem& object, int x, int y);

    QObject* const eiDocument;  // the owner control; it owns the context
    TColor eiBackgroundColor = 0xFFFFFF;
    bool eiTransparent = true;
    uint32_t eiIndex = 0;  // the caret, where text is inserted
    TEditorDocumentType eiEditorType = dtNormal;
    const std::unique_ptr<TEditorBuffer> eiBuffers;
    const std::unique_ptr<TEditorFonts> eiFonts;
    const std::unique_ptr<TEditorParagraphs> eiParas;
    const std::unique_ptr<TEditorObjects> eiObjects;
    const std::unique_ptr<TEditorLines> eiLines;
    const std::unique_ptr<THyperLinks> eiLinks;
    const std::unique_ptr<TEditorPages> eiPages;
    TRect eiBoundRect;
    bool eiSelecting = false;
    // The selection's ends in either order.
    uint32_t eiSelStart = 0;
    uint32_t eiSelEnd = 0;
    bool eiPrinting = false;
    int32_t eiHighStart = 0;
    int32_t eiHighEnd = 0;
    TColor eiHighColor = 255;
    TEditorMarkType eiState = mtZigzag;
    TColor eiStateColor = 255;
    TLineInfo eiCurrentLine;
    bool eiUndoing = false;
    bool eiFitting = true;
    TEditorHighlightType eiHighlightStyle = htText;
    bool eiUseDibFont = false;
    float eiScale;
    bool eiExpert = true;
    QPoint eiViewportOrigin;
    TBullet LastBullet;
    float ObjectOpacity = 1.0f;

    // The laid-out line that holds the character; the document y of a line.
    int GetLinePos(qsizetype index) const;
    int GetAbsPosition(int line) const;
    // The document y of the window's top line.
    int AbsTopLinePos() const;

private:
    void CreateDefaults();
};

}  // namespace kv
