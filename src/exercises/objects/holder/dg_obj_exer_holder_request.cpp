// How the exercise holder turns a record's request document into the
// picture drawn above a merged exercise: a document view that is never shown
// lays the document out at the holder's width and draws all of it.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "documents/scene_object/dg_obj_document.h"
#include "documents/view/document_view.h"
#include "exercises/objects/base/dg_obj_exercise.h"
#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace kv {

TDocumentView* TDGObjExerHolder::CreateDocView()
{
    if (!FDoc && OwnScene()) {
        FDoc = std::make_unique<TDocumentView>();
        FDoc->SetVisible(false);
        // No object clicks: the picture is all the pupil sees of it.
        FDoc->SetOptions({});
        FDoc->SetScaleFactor(1);
        FDoc->OnCreateFont = [this](QObject*, TCharFormatHelper& format) { DocCreateFont(format); };
    }
    return FDoc.get();
}

QImage TDGObjExerHolder::RenderRequest(const QByteArray& document, uint8_t requestType, bool useTemplate)
{
    if (FWidth < 100 || document.isEmpty() || requestType != 0)
        return {};
    TDocumentView* view = CreateDocView();
    if (!view)
        return {};
    // The OnCreateFont script runs while the view lays a document out; a
    // record it adds to this holder then must not reload the same view.
    if (FRendering) {
        FParent->Log(QStringLiteral("exercise holder '%1': a request while another is rendered").arg(FName));
        return {};
    }
    const QScopedValueRollback rendering(FRendering, true);
    view->SetUseDibFont(FUseDibFont);
    if (useTemplate && !FTemplate.isEmpty()) {
        const QString path = TemplatePath();
        if (path.isEmpty() || !view->LoadTemplate(path))
            FParent->Log(
                QStringLiteral("exercise holder '%1': template '%2' does not load").arg(FName, FTemplate));
    }
    // The height only lets the view lay out; the picture is as high as the
    // document.
    view->SetSize(FWidth, 100);
    QImage picture;
    if (view->SetData(document)) {
        if (FScalePara != 1)
            view->ScaleParagraphs(FScalePara);
        picture = view->RenderToBitmap();
    } else {
        FParent->Log(QStringLiteral("exercise holder '%1': the request is no document").arg(FName));
    }
    // Between renderings the view holds no document.
    view->Clear();
    return picture;
}

void TDGObjExerHolder::ShowRequestDoc(const QByteArray& document)
{
    auto* doc = dynamic_cast<TDGObjDocument*>(FReqDoc.Get());
    if (!doc)
        return;
    if (document.isEmpty()) {
        doc->ChangeVisible(false);
        return;
    }
    QString path;
    if (FUseTemplate && !FTemplate.isEmpty()) {
        path = TemplatePath();
        if (path.isEmpty())
            FParent->Log(
                QStringLiteral("exercise holder '%1': template '%2' does not load").arg(FName, FTemplate));
    }
    doc->LoadDocument(document, path);
    doc->ChangeVisible(true);
    if (FAutoArrange)
        ArrangeRequestDoc();
}

void TDGObjExerHolder::ArrangeRequestDoc()
{
    auto* doc = dynamic_cast<TDGObjDocument*>(FReqDoc.Get());
    if (!doc || !doc->View())
        return;
    // A minimum above the maximum wins.
    const int32_t fitted = std::max(std::min(doc->View()->DocumentHeight(), FMaxHeight), FMinHeight);
    const float bottom = Fy + float(FHeight);
    doc->ChangeHeight(fitted + 10);
    const float top = doc->YPos() + float(fitted + 10);
    SetYPos(top);
    ChangeHeight(RoundHalfEven<int32_t>(bottom - top));
    // Straight below the holder's new top, without the move events.
    if (TDGObjExercise* ex = CurrentExercise())
        ex->ChangePosition({0, top - ex->YPos()});
}

void TDGObjExerHolder::DocCreateFont(TCharFormatHelper& format)
{
    if (!macroCreateFont)
        return;
    TVariableList vars;
    TVariableItem* name = vars.AddVar(QStringLiteral("$Name"), vkText, 0, format.ftFaceName);
    TVariableItem* size = vars.AddVar(QStringLiteral("$Size"), vkNumber, format.ftHeight);
    TVariableItem* color = vars.AddVar(QStringLiteral("$Color"), vkNumber, format.ftColor);
    RunCustomScript(*this, macroCreateFont.get(), vars, QStringLiteral("OnCreateFont"));
    format.ftFaceName = name->StValue;
    format.ftHeight = RoundHalfEven<int16_t>(size->Value);
    format.ftColor = RoundHalfEven<uint32_t>(color->Value);
}

}  // namespace kv
