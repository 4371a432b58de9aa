// The request documents a holder merges into its exercises: rendered
// through a view that is never shown, at the holder's width, with the
// template and the OnCreateFont script taking part.
#include "holder_scene.h"

#include "documents/register_document_objects.h"
#include "documents/scene_object/dg_obj_document.h"
#include "documents/view/document_view.h"
#include "exercises/models/base/exercise_model.h"
#include "scene/handles/object_manager.h"
#include "scene/scene/dg_scene.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace kv::test {
namespace {

// A document stream of one paragraph, of that type; its fonts may be made
// bigger on the way, so that the stored font table holds the bigger size.
QByteArray Document(const QString& text, int16_t fontHeight = 0, TEditorDocumentType type = dtNormal)
{
    TDocumentView view;
    view.SetDocumentType(type);
    if (fontHeight)
        view.OnCreateFont = [fontHeight](QObject*, TCharFormatHelper& format) { format.ftHeight = fontHeight; };
    view.SetFormatText(QStringLiteral("<f0>%1<e0:0>").arg(text));
    return view.SaveData();
}

QByteArray RequestRecord(uint8_t kind, const QString& data, const QByteArray& request, uint8_t requestType = 0,
                         bool useTemplate = false)
{
    TExerciseRecord record;
    record.Kind = kind;
    record.Data = QByteArray(reinterpret_cast<const char*>(data.utf16()), data.size() * 2) + QByteArray(2, 0);
    record.Request = request;
    record.RequestType = requestType;
    record.RequestTemplate = useTemplate;
    return WriteExerciseRecord(record);
}

const QString Task = QStringLiteral("Chọn đáp án đúng cho mỗi câu hỏi sau.");

// The request picture of the exercise a record makes in a merging holder
// of that width.
struct TMergingHolder : THolderOfKinds {
    TDGObjExerHolder& Holder(float width = 240, const QString& createFont = {})
    {
        return PlayHolder([&](TDGObjExerHolder& h, TDGScene&) {
            h.SetPropFromText(u"MergeReq", u"1");
            h.SetSize(width, 120);
            if (!createFont.isEmpty())
                h.SetCustomMacro(5, Script(createFont));
        });
    }
    static QImage Picture(TDGObjExerHolder& h) { return h.CurrentExercise()->Model().RequestBitmap(); }
};

// Whether an opaque pixel of about that colour is drawn.
bool HasInk(const QImage& picture, QRgb near)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) > 200 && std::abs(qRed(p) - qRed(near)) < 60 &&
                std::abs(qGreen(p) - qGreen(near)) < 60 && std::abs(qBlue(p) - qBlue(near)) < 60)
                return true;
        }
    return false;
}

// A template of 40-point letters at that place under the harness folder,
// whose "data" is the scene's data folder and "data/lesson" its own; the
// holder names it as given.
bool WriteTemplate(TKindHarness& s, TDGObjExerHolder& h, const QString& where, QStringView name)
{
    h.SetPropFromText(u"Template", name);
    const QDir root(s.dir.path());
    QFile f(root.filePath(where));
    if (!root.mkpath(QStringLiteral("data/lesson")) || !f.open(QIODevice::WriteOnly))
        return false;
    f.write(Document(QStringLiteral("x"), 40, dtTemplate));
    s.Scene().SetDataPath(root.filePath(QStringLiteral("data")));
    s.Scene().SetScenePath(root.filePath(QStringLiteral("data/lesson")) + u'/');
    return true;
}

TEST(ExerciseHolderRequest, AMergedRequestBecomesThePictureAboveItsExercise)
{
    const struct {
        const char* Name;
        float Width;
        uint8_t Kind;
        QString Data;
        uint8_t RequestType;
        bool Merged;
        bool Picture;
    } cases[] = {
        {"multiple choice, 100 wide", 100, rkChoice, QAData(2), 0, true, true},
        {"true or false", 240, rkChecker, CheckerData(2), 0, true, true},
        {"99 wide: too narrow to lay out", 99, rkChoice, QAData(2), 0, true, false},
        {"a request of type 1", 240, rkChoice, QAData(2), 1, true, false},
        {"fill in: it draws no request", 240, rkFilling, QStringLiteral("#X#"), 0, true, false},
        {"not merged", 240, rkChoice, QAData(2), 0, false, false},
    };
    const QByteArray request = Document(Task);
    ASSERT_FALSE(request.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMergingHolder s;
        TDGObjExerHolder& h = s.Holder(c.Width);
        h.SetPropFromText(u"MergeReq", c.Merged ? u"1" : u"0");
        ASSERT_NE(h.AddExerciseEx(RequestRecord(c.Kind, c.Data, request, c.RequestType), {}), nullptr);
        const QImage picture = TMergingHolder::Picture(h);
        EXPECT_EQ(!picture.isNull(), c.Picture);
        if (c.Picture) {
            EXPECT_EQ(picture.width(), int(c.Width)) << "laid out at the holder's width";
            EXPECT_TRUE(HasInk(picture, qRgb(0, 0, 0))) << "the text is drawn";
        }
        // Merged, the request lives on only in the picture; otherwise it is
        // kept to be shown apart.
        EXPECT_EQ(h.Item(0)->Request.isEmpty(), c.Merged);
        if (c.Merged && c.Width >= 100 && c.RequestType == 0) {
            EXPECT_NE(h.RequestView(), nullptr);
        }
    }
}

TEST(ExerciseHolderRequest, BytesThatAreNoDocumentMakeNoPictureAndALogLine)
{
    TMergingHolder s;
    TDGObjExerHolder& h = s.Holder();
    ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), "\x07\x01 no document at all"), {}), nullptr);
    EXPECT_TRUE(TMergingHolder::Picture(h).isNull());
    EXPECT_TRUE(s.Log.join(u'\n').contains(u"the request is no document")) << s.Log.join(u'\n').toStdString();
}

TEST(ExerciseHolderRequest, TheCreateFontScriptChangesTheFontsOfTheRequest)
{
    const QByteArray request = Document(Task);
    TMergingHolder plain;
    TDGObjExerHolder& p = plain.Holder();
    p.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request), {});
    const QImage before = TMergingHolder::Picture(p);
    ASSERT_FALSE(before.isNull());

    TMergingHolder s;
    // $Color is a TColor ($00BBGGRR): 255 is red.
    TDGObjExerHolder& h = s.Holder(240, QStringLiteral("$Size := $Size * 2\n$Color := 255\n$Name := $Name"));
    h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request), {});
    const QImage after = TMergingHolder::Picture(h);
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(after.height(), before.height()) << "twice the size";
    EXPECT_TRUE(HasInk(after, qRgb(255, 0, 0))) << "drawn red";
    EXPECT_FALSE(HasInk(before, qRgb(255, 0, 0)));
    EXPECT_TRUE(after.save(OutputPath(QStringLiteral("exercise_holder_request.png"))));
    // The question laid out under the request, as the pupil sees it.
    dynamic_cast<TDGObjExerQA&>(*p.CurrentExercise()).QA().WaitUpdateTick();
    plain.Frames(2);
    EXPECT_TRUE(plain.Shown().save(OutputPath(QStringLiteral("exercise_holder_request_merged.png"))));
}

TEST(ExerciseHolderRequest, ARecordAddedByTheCreateFontScriptRendersNoRequestOverTheOneBeingRendered)
{
    TMergingHolder s;
    TDGObjExerHolder& h = s.Holder();
    const QByteArray record = RequestRecord(rkChoice, QAData(2), Document(Task));
    const int32_t inner = s.Scene().ObjectManager().AddDataFromBuffer(record);
    std::unique_ptr<TMacroList> script =
        s.Script(QStringLiteral("RaiseEvent H ADDEXERCISE(H, %1, \"inner\", 0), 0").arg(inner));
    script->Attach(s.Scene(), &h);
    h.SetCustomMacro(5, std::move(script));
    ASSERT_NE(h.AddExerciseEx(record, QStringLiteral("outer")), nullptr);
    EXPECT_TRUE(s.Log.join(u'\n').contains(u"a request while another is rendered"))
        << s.Log.join(u'\n').toStdString();
    ASSERT_EQ(h.Count(), 1) << "the outer record replaced the inner one";
    EXPECT_EQ(h.GetHelpText(), QStringLiteral("outer"));
    EXPECT_FALSE(TMergingHolder::Picture(h).isNull());
}

TEST(ExerciseHolderRequest, ARequestAskingForTheTemplateTakesItsFontsFromTheTemplate)
{
    TMergingHolder s;
    TDGObjExerHolder& h = s.Holder();
    ASSERT_TRUE(WriteTemplate(s, h, QStringLiteral("data/lesson/task.doc"), u"task.doc"));
    // A request stored without tables of its own takes the template's.
    const QByteArray request = Document(Task, 0, dtUseTemplate);
    h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request, 0, false), {});
    const QImage own = TMergingHolder::Picture(h);
    h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request, 0, true), {});
    const QImage templated = TMergingHolder::Picture(h);
    ASSERT_FALSE(own.isNull());
    ASSERT_FALSE(templated.isNull());
    EXPECT_GT(templated.height(), own.height()) << "the template's bigger font";

    // A template name that leads out of the folders loads nothing.
    h.SetPropFromText(u"Template", u"..\\..\\task.doc");
    h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request, 0, true), {});
    EXPECT_EQ(s.Log.filter(u"does not load").size(), 1) << s.Log.join(u'\n').toStdString();
}

// A holder that keeps its requests apart, shown in the document object
// "Doc" at (20, 10) above it; the holder's bottom edge is at 200.
void RegisterKindsAndDocument(TObjectRegistry& r)
{
    RegisterExerciseScene(r);
    registerDocumentObjects(r);
}

struct TRequestDocHolder : THolderScene {
    TRequestDocHolder() : THolderScene(&RegisterKindsAndDocument) {}
    void TestBody() override {}
    TDGObjExerHolder& Holder(bool autoArrange = true)
    {
        TDGObjExerHolder& h = PlayHolder([&](TDGObjExerHolder& holder, TDGScene& scene) {
            auto& doc = Place<TDGObjDocument>(scene, QStringLiteral("Doc"));
            doc.SetPosition(20, 10);
            doc.SetSize(240, 30);
            holder.SetPosition(20, 80);
            holder.SetPropFromText(u"Document", u"Doc");
            holder.SetPropFromText(u"AutoArrange", autoArrange ? u"1" : u"0");
        });
        Doc = Obj<TDGObjDocument>(QStringLiteral("Doc"));
        EXPECT_NE(Doc, nullptr);
        return h;
    }
    QString Shown() const { return Doc && Doc->View() ? Doc->View()->FormatText() : QString(); }
    TDGObjDocument* Doc = nullptr;
};

TEST(ExerciseHolderRequest, AnUnmergedRequestIsShownInTheDocumentObjectAndTheHolderSitsBelowIt)
{
    TRequestDocHolder s;
    TDGObjExerHolder& h = s.Holder();
    ASSERT_NE(s.Doc->View(), nullptr);
    const int paintsBefore = s.Doc->Paints();
    ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), Document(Task)), {}), nullptr);
    EXPECT_TRUE(s.Doc->Visible());
    EXPECT_TRUE(s.Shown().contains(Task)) << s.Shown().toStdString();
    EXPECT_GT(s.Doc->Paints(), paintsBefore) << "painted with the request";

    // Fitted to the text, within 40 .. 300, with 10 to spare; the holder
    // and its exercise right below, the holder's bottom edge where it was.
    const int fitted = std::clamp(s.Doc->View()->DocumentHeight(), 40, 300);
    EXPECT_EQ(s.Doc->Height(), fitted + 10);
    EXPECT_FLOAT_EQ(s.Doc->YPos(), 10) << "the document object stays put";
    EXPECT_FLOAT_EQ(h.YPos(), 10 + float(fitted + 10));
    EXPECT_EQ(h.Height(), 200 - (20 + fitted));
    EXPECT_FLOAT_EQ(h.CurrentExercise()->YPos(), h.YPos());
    EXPECT_EQ(s.Doc->Width(), 240);
    EXPECT_FLOAT_EQ(h.XPos(), 20);

    // The next item has no request: the object is hidden.
    ASSERT_NE(h.AddExerciseEx(TextRecord(rkChoice, QAData(2)), {}), nullptr);
    EXPECT_FALSE(s.Doc->Visible());
}

TEST(ExerciseHolderRequest, ATallRequestIsCutToTheMaximumHeightAndWithoutAutoArrangeNothingMoves)
{
    // Big letters wrap the task over many lines.
    const QByteArray tall = Document(Task, 120);
    {
        TRequestDocHolder s;
        TDGObjExerHolder& h = s.Holder();
        h.SetMaxDocHeight(60);
        ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), tall), {}), nullptr);
        ASSERT_GT(s.Doc->View()->DocumentHeight(), 60);
        EXPECT_EQ(s.Doc->Height(), 70);
        EXPECT_FLOAT_EQ(h.YPos(), 80);
        EXPECT_EQ(h.Height(), 120);
    }
    TRequestDocHolder s;
    TDGObjExerHolder& h = s.Holder(false);
    ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), Document(Task)), {}), nullptr);
    EXPECT_TRUE(s.Doc->Visible());
    EXPECT_EQ(s.Doc->Height(), 30);
    EXPECT_FLOAT_EQ(h.YPos(), 80);
}

TEST(ExerciseHolderRequest, AShownRequestsTemplateLiesInsideTheFolders)
{
    TRequestDocHolder s;
    TDGObjExerHolder& h = s.Holder();
    // The file exists, but outside both folders.
    ASSERT_TRUE(WriteTemplate(s, h, QStringLiteral("task.doc"), u"..\\..\\task.doc"));
    const QByteArray request = Document(Task, 0, dtUseTemplate);
    ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request, 0, true), {}), nullptr);
    EXPECT_EQ(s.Log.filter(u"template '..\\..\\task.doc' does not load").size(), 1)
        << s.Log.join(u'\n').toStdString();
    EXPECT_TRUE(s.Doc->Visible());
    EXPECT_TRUE(s.Shown().contains(Task));
}

// A template that is found but holds no template, or one named that is not
// there, fails once with its name, whether the request is merged into the
// exercise's picture or shown in the document object.
TEST(ExerciseHolderRequest, ATemplateThatDoesNotLoadIsLoggedOnce)
{
    const QByteArray request = Document(Task, 0, dtUseTemplate);
    const auto expectOneLine = [&](TKindHarness& s, TDGObjExerHolder& h) {
        ASSERT_TRUE(WriteTemplate(s, h, QStringLiteral("data/lesson/task.doc"), u"task.doc"));
        QFile f(QDir(s.dir.path()).filePath(QStringLiteral("data/lesson/task.doc")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("no template") > 0);
        f.close();
        for (const QString& name : {QStringLiteral("task.doc"), QStringLiteral("absent.doc")}) {
            SCOPED_TRACE(name.toStdString());
            h.SetPropFromText(u"Template", name);
            s.Log.clear();
            ASSERT_NE(h.AddExerciseEx(RequestRecord(rkChoice, QAData(2), request, 0, true), {}), nullptr);
            EXPECT_EQ(s.Log.filter(u"does not load").size(), 1) << s.Log.join(u'\n').toStdString();
            EXPECT_EQ(s.Log.filter(name).size(), 1) << s.Log.join(u'\n').toStdString();
        }
    };
    {
        SCOPED_TRACE("merged");
        TMergingHolder s;
        expectOneLine(s, s.Holder());
    }
    SCOPED_TRACE("shown");
    TRequestDocHolder s;
    expectOneLine(s, s.Holder());
    EXPECT_TRUE(s.Shown().contains(Task));
}

}  // namespace
}  // namespace kv::test
