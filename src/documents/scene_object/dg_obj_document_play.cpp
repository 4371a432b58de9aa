// The document object at play: start-up, loading the memo, the template and
// scene data, painting the view into the object's picture, drawing that
// picture, the swipe and the bound scroll bar.

#include "documents/scene_object/dg_obj_document.h"

#include "database/table/odf_file.h"
#include "documents/memo/memo_document_loader.h"
#include "documents/view/document_view.h"
#include "graphics/draw/dib_context.h"
#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcDocuments, "kv.documents")

// The view keeps its bounds while the object is this small or smaller.
constexpr int32_t MinViewWidth = 100, MinViewHeight = 50;
// A larger object (a broken record, say) would make a picture of gigabytes.
constexpr int32_t MaxPictureSide = 4096;
// Each tick a swipe runs this many pixels less far.
constexpr double SwipeSlowdown = 0.2;

}  // namespace

// --- start-up ---

void TDGObjDocument::BeforePlay()
{
    TDGObjBase::BeforePlay();
    // The bar and the table are bound before the view exists, so that UpdateScrollbar and LoadMemo
    // find them. LoadMemo comes last because it returns at once unless it has both a view and a
    // table.
    BindScrollbar();
    BindDatabase();
    MakeView();
    ApplySettings();
    AfterResize();
    LoadMemo();
}

void TDGObjDocument::MakeView()
{
    // At most one view is made, and none while the scene is being designed. FDoc then stays null,
    // which is why the methods below test it.
    if (FDoc || !FParent || FParent->Designing())
        return;
    FDoc = std::make_unique<TDocumentView>();
    // Both sides must pass: 101 x 51 resizes the view, while 300 x 50 leaves it at its own default
    // bounds.
    if (FWidth > MinViewWidth && FHeight > MinViewHeight)
        FDoc->SetSize(float(FWidth), float(FHeight));
    FDoc->SetVisible(false);
    FDoc->SetOptions({});
    FDoc->SetScaleFactor(1);
    // The handlers are set after SetSize and SetScaleFactor, so the layouts those two cause do not
    // reach this object half set up.
    FDoc->OnDocRepaint = [this] { PaintView(); };
    FDoc->OnUpdateScrollbar = [this](int max, int pos, bool visible) { UpdateScrollbar(max, pos, visible); };
    FDoc->OnCreateFont = [this](QObject*, TCharFormatHelper& format) { RunCreateFont(format); };
    FDoc->OnPageCountChanged = [this] { RunPlainEvent(1); };
    FDoc->OnPageChanged = [this] { RunPlainEvent(2); };
    FDoc->OnHyperLink = [this](const THyperTextInfo& info) { RunHyperlink(info); };
}

void TDGObjDocument::ApplySettings()
{
    CallView([this](TDocumentView& view) {
        view.SetUseDibFont(FUseDibFont);
        view.SetDocumentType(FUseTemplate ? dtUseTemplate : dtNormal);
        // LoadTemplate tests InViewCall() itself, so when reached from within this view call it
        // queues the load instead of nesting it. The document type is set before it either way.
        if (FUseTemplate && !FTemplateFile.isEmpty())
            LoadTemplate();
        view.SetLineBetween(FShowLines);
        view.SetLineBetweenColor(ColorToAlphaColor(FLineColor));
        view.SetSpacing(uint16_t(FColSpacing));
        view.SetSelectionColor(ColorToAlphaColor(FSelectColor));
        view.SetHighlightColor(FHighlightColor);
        ApplyViewMode();
    });
}

void TDGObjDocument::ApplyViewMode()
{
    // Mode 0 scrolls, mode 1 shows pages and mode 2 uses columns of fixed width. Any other number
    // leaves the view as it is.
    CallView([this](TDocumentView& view) {
        if (FViewMode == 0 || FViewMode == 1) {
            // Width 0 ends the fixed columns first, because PaintView asks about columns before it
            // asks about pages.
            view.SetFixColumnWidth(0);
            view.SetViewByPage(FViewMode == 1);
        } else if (FViewMode == 2) {
            view.SetFixColumnWidth(FFixColWidth);
            // The view may not take up the width. FViewMode then falls back to the mode the view
            // is really in, so that a script reads back what is shown.
            if (!view.UsingFixColumnWidth())
                FViewMode = view.ViewByPage() ? 1 : 0;
        }
    });
}

// --- where the document comes from ---

QString TDGObjDocument::TemplatePath() const
{
    if (!FParent || FTemplateFile.isEmpty())
        return {};
    const QString scene = FParent->ScenePath(), data = FParent->DataFolder();
    // A name that leads out of its folder, or names a place of its own,
    // opens nothing: a scene must not reach the machine's other files.
    const QString& first = scene.isEmpty() ? data : scene;
    // One test against the first folder there is refuses a bad name with its own log line, before
    // the search could report it as merely not found.
    if (ResolveDataFileName(first, FTemplateFile).isEmpty()) {
        FParent->Log(RefusedDataFileName(first, FTemplateFile));
        return {};
    }
    QString bare = FTemplateFile;
    // Backslashes become slashes first because QFileInfo splits at a backslash only on Windows:
    // "forms\a.dat" must give "a.dat" everywhere.
    bare.replace(u'\\', u'/');
    bare = QFileInfo(bare).fileName();
    // The name as written is tried in both folders before the bare name is. For "forms/a.dat" that
    // means forms/a.dat in the scene folder, then in the data folder, then a.dat in the scene
    // folder, then in the data folder.
    for (const QString& name : {FTemplateFile, bare}) {
        for (const QString& base : {scene, data}) {
            if (base.isEmpty())
                continue;
            // Each candidate is resolved again, since the test above covered one folder only.
            const QString path = ResolveDataFileName(base, name);
            if (!path.isEmpty() && QFileInfo(path).isFile())
                return path;
        }
    }
    FParent->Log(QStringLiteral("document '%1': template '%2' does not load: no such file in its folders")
                     .arg(FName, FTemplateFile));
    return {};
}

void TDGObjDocument::LoadTemplate()
{
    if (!FDoc || !FUseTemplate)
        return;
    // A load must not start inside a running view call, so it waits under kind 3. The path is
    // looked up when the load runs, so the newest FTemplateFile counts.
    if (InViewCall()) {
        Defer(3, [this] { LoadTemplate(); });
        return;
    }
    const QString path = TemplatePath();
    if (!path.isEmpty())
        CallView([this, &path](TDocumentView& view) { TakeTemplate(view, path); });
}

void TDGObjDocument::TakeTemplate(TDocumentView& view, const QString& path)
{
    // A failure is only logged. The caller goes on, so LoadDocument still sets its data after a
    // template that did not load.
    if (!view.LoadTemplate(path) && FParent)
        FParent->Log(QStringLiteral("document '%1': template '%2' does not load").arg(FName, path));
}

void TDGObjDocument::LoadMemo()
{
    TDGObjODF* database = FODF.Get();
    // Records count from 1, so 0 or less means none is chosen. This test lets a script set the
    // properties in any order without an error, and nothing loads until they are complete.
    if (!FDoc || FRecNo <= 0 || !database || FFieldname.isEmpty())
        return;
    if (InViewCall()) {
        Defer(1, [this] { LoadMemo(); });
        return;
    }
    database->ChangeActive(true);
    TODFFile* table = database->OpenTable();
    // FRecNo is above zero here, so the cast keeps its value. Record 6 of a table of 5 returns,
    // and the view keeps the document it had.
    if (!table || !database->ODF() || table->Reccount() < uint32_t(FRecNo))
        return;
    CallView([this, database](TDocumentView& view) {
        LoadMemoToDocumentView(*database->ODF(), FRecNo, view, FFieldname);
        // Scaling works on the paragraphs just loaded, so it has to follow the load. A factor of 1
        // is skipped because ScaleParagraphs would lay the whole document out again for nothing.
        if (FScalePara != 1)
            view.ScaleParagraphs(FScalePara);
    });
}

void TDGObjDocument::LoadData(int32_t id)
{
    if (!FDoc || !FParent || !FParent->DGScene())
        return;
    if (InViewCall()) {
        // Only the id is kept, so the data item is looked up when the change runs and may be gone
        // by then, which the null test below covers.
        Defer(2, [this, id] { LoadData(id); });
        return;
    }
    const TDGData* data = FParent->DGScene()->ObjectManager().GetData(id);
    if (!data || data->Bytes().isEmpty())
        return;
    // The view reads its own copy: a script may free the data item meanwhile.
    const QByteArray bytes = data->Bytes();
    CallView([&bytes](TDocumentView& view) { view.SetData(bytes); });
}

void TDGObjDocument::LoadDocument(const QByteArray& bytes, const QString& templatePath)
{
    if (!FDoc)
        return;
    if (InViewCall()) {
        // The lambda holds copies, since the caller's references may end before it runs. LoadData
        // also uses kind 2: both replace the document, so only the later request needs to run.
        Defer(2, [this, bytes, templatePath] { LoadDocument(bytes, templatePath); });
        return;
    }
    CallView([&](TDocumentView& view) {
        // The template goes in first, so that the layout made by SetData already works with it.
        if (!templatePath.isEmpty())
            TakeTemplate(view, templatePath);
        view.SetData(bytes);
    });
    // Paints whether or not the view asked for a repaint while loading.
    PaintView();
}

void TDGObjDocument::Defer(int kind, std::function<void()> change)
{
    // One change waits per kind, and a newer one takes the older one's place at the back: with
    // kinds 1 and 2 waiting, another 1 leaves 2, 1.
    std::erase_if(FDeferred, [kind](const auto& waiting) { return waiting.first == kind; });
    FDeferred.emplace_back(kind, std::move(change));
}

void TDGObjDocument::RunDeferred()
{
    // InViewCall() is tested on every round: a loader run during a view call would queue itself
    // again, and the loop would not end.
    while (!InViewCall() && !FDeferred.empty()) {
        // The change is moved out and its entry erased before it runs, because it may call Defer
        // and alter the list.
        const std::function<void()> change = std::move(FDeferred.front().second);
        FDeferred.erase(FDeferred.begin());
        change();
    }
}

// --- bound objects ---

void TDGObjDocument::BindScrollbar()
{
    // A bar is not driven while the scene is being designed.
    FScrollbar = FParent && !FParent->Designing() ? BindScrollbarNamed(*this, FScrollbarName) : nullptr;
}

void TDGObjDocument::BindDatabase()
{
    if (!FParent || FParent->Designing() || FDatabaseName.isEmpty())
        return;
    // The cast gives null when the name belongs to another kind of object, and LoadMemo then does
    // nothing. An empty name returns above and keeps the old binding, so a caller that rebinds has
    // to reset FODF first.
    FODF = dynamic_cast<TDGObjODF*>(FParent->GetObjectName(FDatabaseName));
}

void TDGObjDocument::UpdateScrollbar(int max, int pos, bool)
{
    // The range is kept even when no bar is bound, because HScroll uses it to tell whether there
    // is anything to scroll.
    FMaxScroll = max;
    TDGObjScrollbar* bar = FScrollbar.Get();
    if (!bar)
        return;
    bar->SetMax(max);
    bar->SetPosition(float(pos));
    bar->ChangeVisible(max > 0);
}

void TDGObjDocument::VScroll(float dy)
{
    // Fixed columns run sideways, so vertical scrolling leaves them alone.
    CallView([dy](TDocumentView& view) {
        if (!view.UsingFixColumnWidth())
            view.SetOriginY(RoundHalfEven(float(view.Viewport().y()) + dy));
    });
}

void TDGObjDocument::HScroll(float dx)
{
    CallView([this, dx](TDocumentView& view) {
        // The target is counted from the size of the viewport's x, whatever its sign: x = -120
        // with dx = 30 scrolls to 150.
        if (FMaxScroll > 0)
            view.FixColumnWidthScrollTo(RoundHalfEven(float(std::abs(view.Viewport().x())) + dx));
    });
}

// --- the picture ---

void TDGObjDocument::RemakePicture()
{
    // FDib only points into FDocDib, which owns the picture, so it is cleared before the picture
    // goes.
    FDib = nullptr;
    FDocDib.reset();
    if (FWidth <= 0 || FHeight <= 0)
        return;
    // A side of exactly 4096 still gets a picture. Above that FDocDib stays null, and PaintView
    // and Draw return on it.
    if (FWidth > MaxPictureSide || FHeight > MaxPictureSide) {
        qCWarning(lcDocuments).noquote() << "document" << FName << "is" << FWidth << "x" << FHeight
                                         << "pixels, larger than its picture can be: it shows nothing";
        return;
    }
    FDocDib = std::make_unique<TDibObject>();
    FDocDib->SetSize(FWidth, FHeight);
    FDib = FDocDib.get();
}

void TDGObjDocument::AfterResize()
{
    TDGObjBase::AfterResize();
    // The old picture has the old size, so it is replaced before either branch paints into it.
    RemakePicture();
    if (FParent && FParent->Designing()) {
        DrawPlaceholder();
    } else if (FDoc) {
        if (FWidth > MinViewWidth && FHeight > MinViewHeight)
            CallView([this](TDocumentView& view) { view.SetSize(float(FWidth), float(FHeight)); });
        // A size the view already had paints nothing by itself.
        PaintView();
    }
    UpdateLocalRect();
}

void TDGObjDocument::PaintView()
{
    if (!FDoc || FWidth <= 0 || FHeight <= 0)
        return;
    // The picture may be gone after the object was hidden. The second test is needed because
    // RemakePicture makes none for an oversized object.
    if (!FDocDib)
        RemakePicture();
    if (!FDocDib)
        return;
    // A new image each time: the frame already recorded keeps the old one.
    QImage image(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter canvas(&image);
        // A QRect made from two points includes both: an object of 200 x 100 is painted from 1 to
        // 198 and from 1 to 98, which leaves a clear border one pixel wide.
        canvas.setClipRect(QRect(QPoint(1, 1), QPoint(FWidth - 2, FHeight - 2)));
        TDocumentView& view = *FDoc;
        if (view.UsingFixColumnWidth())
            view.PaintColumns(canvas);
        else if (view.ViewByPage())
            view.PaintScroll(canvas);
        else
            view.PaintNormal(canvas);
        // Selection and highlight go over the text last, since the cached bands are drawn without
        // them.
        view.PaintSelection(canvas);
        view.PaintHighlighting(canvas);
    }
    // The painter's block has closed by now, so it no longer holds the image that is handed over.
    FDocDib->AssignBitmap(image);
    FDib = FDocDib.get();
    ++FPaints;
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjDocument::DrawPlaceholder()
{
    if (!FDocDib)
        return;
    QImage image(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setOpacity(0.2);
    canvas.fillRect(image.rect(), Qt::white);
    canvas.setOpacity(0.75);
    canvas.setPen(QPen(Qt::black, 1));
    // Half a pixel in, the one-pixel pen covers whole pixels: at width 100 the frame runs from 0.5
    // to 99.5.
    canvas.drawRect(QRectF(0.5, 0.5, FWidth - 1, FHeight - 1));
    canvas.setOpacity(1);
    const QColor bar(0, 0, 0, 128);
    // One bar is drawn however low the object is. At height 100 the bars stand at 20, 35, 50 and
    // 65, and 80 is no longer below the limit.
    for (int y = 20; y == 20 || y < FHeight - 20; y += 15)
        canvas.fillRect(QRect(20, y, FWidth - 40, 5), bar);
    canvas.end();
    FDocDib->AssignBitmap(image);
}

void TDGObjDocument::Draw(TDGDibContext& context)
{
    QPainter* canvas = context.Canvas();
    if (!FEnabled || !FDocDib || FDocDib->IsEmpty() || !canvas)
        return;
    const float w = float(FWidth), h = float(FHeight);
    // Qt applies these from left to right: the centre moves to the origin, the picture turns by
    // FAngle degrees, then the centre moves to its place in the scene. At angle 0 what remains is
    // a shift by Fx, Fy.
    canvas->setTransform(QTransform::fromTranslate(-w / 2, -h / 2) * QTransform().rotate(FAngle) *
                         QTransform::fromTranslate(Fx + w / 2, Fy + h / 2));
    if (FSkew) {
        // Orientation 1 shears downwards from the middle of the top edge. Any other value shears
        // sideways from the middle of the left edge.
        const bool vertical = FSkewOrient == 1;
        const QPointF about = vertical ? QPointF(w / 2, 0) : QPointF(0, h / 2);
        const QSizeF shear = vertical ? QSizeF(0, FSkewDistance) : QSizeF(FSkewDistance, 0);
        // The two calls take FTrans in different units: 40 goes in as 40 here, but as 0.4 below.
        context.DrawSkewMultiply(FDocDib->Image(), QPointF(0, 0), about, shear, uint16_t(FTrans));
    } else {
        context.NormalDrawDib(FDocDib.get(), QPointF(0, 0), QPointF(0, 0), QSizeF(w - 1, h - 1),
                              float(FTrans) / 100);
    }
    // Objects drawn after it that keep the canvas transform must not inherit this one.
    canvas->setTransform(QTransform());
}

void TDGObjDocument::UpdateLocalRect()
{
    // The rectangle is derived from size, angle and skew, so code that changes one of these must
    // call this afterwards.
    FLocalRect = GetSkewedObjRectCentered(*this, FAngle, FSkew, FSkewOrient == 1, FSkewDistance);
}

void TDGObjDocument::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    if (TDGObjScrollbar* bar = FScrollbar.Get())
        bar->ChangeVisible(value);
    // FEnabled is read after the base call, which may have changed it. A hidden object gives up
    // its picture but keeps the view, so PaintView can make the picture again.
    if (!FEnabled) {
        FDib = nullptr;
        FDocDib.reset();
    } else if (!FDocDib) {
        // Shown again, it shows the view as it is now, not only after the
        // view's next change.
        PaintView();
    }
}

// --- each tick ---

void TDGObjDocument::Action(TDGDibContext&)
{
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving)
        StepPathMoving();
    // PositionChanged needs both places, so the old one is taken before the path step moves the
    // object.
    if (Fx != oldX || Fy != oldY)
        PositionChanged(oldX, oldY, Fx, Fy);
    StepSwipe();
    // A change a script asked for from a view call made by someone else.
    RunDeferred();
}

void TDGObjDocument::StartSwipe(float velocityX, float velocityY)
{
    // Pages are not swiped. For the other modes the axis follows the view: sideways with fixed
    // columns, otherwise up and down.
    if (!FDoc || FDoc->ViewByPage())
        return;
    const double v = FDoc->UsingFixColumnWidth() ? velocityX : velocityY;
    // The content follows the finger, so a negative velocity raises the scroll position.
    FSwipeDirection = v < 0 ? 1 : -1;
    // The first tick's distance in pixels: velocity -500 gives 5, then 4.8, 4.6 and so on, about
    // 25 ticks and 65 pixels before rounding.
    FSwipeDistance = std::abs(v) / 100;
    FSwiping = true;
}

void TDGObjDocument::StepSwipe()
{
    if (!FSwiping)
        return;
    if (!FDoc) {
        FSwiping = false;
        return;
    }
    // Positions are whole pixels, so a step below one half rounds back to where the view was. The
    // last ticks of a swipe, 0.4 and 0.2, therefore do not move it.
    const double step = FSwipeDistance * FSwipeDirection;
    CallView([step](TDocumentView& view) {
        if (view.UsingFixColumnWidth())
            view.FixColumnWidthScrollTo(RoundHalfEven(std::abs(view.Viewport().x()) + step));
        else
            view.SetOriginY(RoundHalfEven(view.Viewport().y() + step));
    });
    FSwipeDistance -= SwipeSlowdown;
    if (FSwipeDistance <= 0)
        FSwiping = false;
}

}  // namespace kv
