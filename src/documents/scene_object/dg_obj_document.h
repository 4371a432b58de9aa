#pragma once

#include "scene/object/dg_obj_base.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TCustomScriptSlots;
class TDGObjODF;
class TDGObjScrollbar;
class TDocumentView;
class TPropTextIo;
struct TCharFormatHelper;
struct THyperTextInfo;

// The document object: a formatted document shown in a scene. It owns a
// document view, made when the scene starts playing, that lays the document
// out; whenever the view says it changed, the object paints it, on the UI
// thread, into a picture of its own, and the draw pass hands only that
// picture to the drawing context, turned and skewed as asked, so document
// text never reaches the render thread and nothing is laid out per frame.
//
// The document comes from a memo field of a database object of the scene
// (ODF, Fieldname, Recno), from a template file or from a data item of the
// scene. Pointer input goes on to the view; a swipe runs on with an
// inertia of its own, on the scene's ticks; a bound scroll bar follows the
// view and scrolls it.
//
// Scripts run from inside a load or a layout (page count, page, font
// creation, hyperlink): a change of the record, the data or the template
// that such a script asks for waits until the view's call has returned, so
// that a layout never goes on over a document its own callback replaced.
class TDGObjDocument : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 46;

    TDGObjDocument();
    explicit TDGObjDocument(TBlankObject blank);
    ~TDGObjDocument() override;

    // --- record and cloning (dg_obj_document.cpp) ---
    void Create() override;
    // The base copy and every stored setting; no view, no picture, no
    // database object, no scroll bar name, no highlight.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // --- scripts (dg_obj_document_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- settings (dg_obj_document_props.cpp) ---
    void SetColumnWidth(int32_t value);
    void SetColSpacing(int32_t value);
    void SetHighlightEnd(uint32_t value);
    void SetSkewDistance(float value);
    void SetAngle(float value);
    void SetSkew(bool value);
    void SetSkewOrientation(uint8_t value);
    // The scene data item of that id, when it holds a block, as the document.
    void LoadData(int32_t id);
    // Those bytes as the document, over the fonts and paragraph formats of
    // the template at templatePath (none when empty), then painted; waits
    // like any reload when asked for from inside a view call.
    void LoadDocument(const QByteArray& bytes, const QString& templatePath);

    // --- what tests and the exercise holder read ---
    TDocumentView* View() const { return FDoc.get(); }
    TDGObjScrollbar* Scrollbar() const;
    TDGObjODF* Database() const;
    uint8_t ViewMode() const { return FViewMode; }
    int32_t ColumnWidth() const { return FFixColWidth; }
    int32_t ColSpacing() const { return FColSpacing; }
    int32_t RecNo() const { return FRecNo; }
    float ScaleParagraph() const { return FScalePara; }
    const QString& TemplateFile() const { return FTemplateFile; }
    bool Swiping() const { return FSwiping; }
    double SwipeDistance() const { return FSwipeDistance; }
    int32_t SwipeDirection() const { return FSwipeDirection; }
    int32_t MaxScroll() const { return FMaxScroll; }
    // How often the view was painted into the picture: the seam through
    // which tests see that frames without a change paint nothing.
    int Paints() const { return FPaints; }

    // --- play (dg_obj_document_play.cpp) ---
    void BeforePlay() override;
    void AfterResize() override;
    void UpdateLocalRect() override;
    void ChangeVisible(bool value) override;
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    void VScroll(float dy) override;
    void HScroll(float dx) override;
    float GetAngle() const override { return FAngle; }

    // --- input (dg_obj_document_input.cpp) ---
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return Unbounded; }
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    bool DoubleClick(float x, float y) override;
    // A flick of that velocity (pixels a second) along the view's scroll
    // direction: |v| / 100 pixels in the first tick, 0.2 less each tick.
    void StartSwipe(float velocityX, float velocityY);

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    // A script's change reaches the view, reloads, or binds again.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Start-up and loading (dg_obj_document_play.cpp).
    void MakeView();
    void ApplySettings();
    void ApplyViewMode();
    void LoadTemplate();
    // The template's path inside the scene's or the data folder; empty for
    // none that exists, and for a name that would lead out of them.
    QString TemplatePath() const;
    // The template file at path into the view; a file that is no template
    // leaves the view's tables as they were, and the scene's log says so.
    void TakeTemplate(TDocumentView& view, const QString& path);
    void LoadMemo();
    void BindScrollbar();
    void BindDatabase();
    void UpdateScrollbar(int max, int pos, bool visible);
    void PaintView();
    void DrawPlaceholder();
    // The picture at the object's size; none when a side is 0.
    void RemakePicture();
    void StepSwipe();
    // A scene point in object coordinates, through the turn and skew.
    TPointF ObjectPoint(float x, float y) const;
    bool Hits(TPointF p) const;

    // The view's events, running the custom scripts.
    void RunPlainEvent(int index);
    void RunCreateFont(TCharFormatHelper& format);
    void RunHyperlink(const THyperTextInfo& info);
    // Every call into the view goes through here: while one runs, or a
    // script runs from one, reloads wait (see the class note), and the
    // outermost call runs them when it returns.
    template <typename Call> void CallView(Call&& call)
    {
        if (!FDoc)
            return;
        ++FViewCalls;
        call(*FDoc);
        --FViewCalls;
        RunDeferred();
    }
    bool InViewCall() const { return FViewCalls > 0 || FScriptRuns > 0; }
    // kind: 1 record, 2 data, 3 template.
    void Defer(int kind, std::function<void()> change);
    void RunDeferred();

    std::unique_ptr<TDocumentView> FDoc;
    std::unique_ptr<TDibObject> FDocDib;
    bool FUseDibFont = false;
    bool FUseTemplate = false;
    QString FTemplateFile;
    uint8_t FViewMode = 0;
    int32_t FFixColWidth = 0;
    int32_t FColSpacing = 0;
    bool FShowLines = false;
    TColor FLineColor = 0;
    float FAngle = 0;
    bool FSkew = false;
    uint8_t FSkewOrient = 0;
    float FSkewDistance = 0;
    QString FDatabaseName;
    TObjRef<TDGObjODF> FODF;
    QString FFieldname;
    int32_t FRecNo = 0;
    TColor FSelectColor = 0;
    TColor FHighlightColor = 0;
    uint32_t FHighStart = 0;
    uint32_t FHighEnd = 0;
    float FScalePara = 0;
    QString FScrollbarName;
    TObjRef<TDGObjScrollbar> FScrollbar;
    int32_t FMaxScroll = 0;
    double FSwipeDistance = 0;
    int32_t FSwipeDirection = 0;
    bool FSwiping = false;
    std::unique_ptr<TMacroList> macroPageCountChange;
    std::unique_ptr<TMacroList> macroPageChange;
    std::unique_ptr<TMacroList> macroCreateFont;
    std::unique_ptr<TMacroList> macroHyperlink;
    int FViewCalls = 0;
    int FScriptRuns = 0;
    // One waiting change per kind (record, data, template): the last asked wins.
    std::vector<std::pair<int, std::function<void()>>> FDeferred;
    int FPaints = 0;
};

}  // namespace kv
