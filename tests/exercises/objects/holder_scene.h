#pragma once

#include "exercise_scene.h"
#include "exercises/models/base/exercise_model.h"
#include "exercises/models/sentences/sentence_list.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "exercises/objects/holder/exercise_record.h"
#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/object/value_kind.h"
#include "scene/scene/object_registry.h"

#include <QtEndian>

namespace kv::test {

// A picture kind as the holder sees one, in place of the program's picture
// matcher (code 54) where a test sets the score: it keeps the look and the
// data buffer it is handed, and its model scores what the test says.
struct TScoredModel : TExerciseModel {
    using TExerciseModel::TExerciseModel;
    float Done() override
    {
        // No answer is examined: the state changes and the preset Score comes back, so a test that
        // wants another mark must set Score before this runs.
        FState = TExerciseState::esDone;
        return Score;
    }
    void ReDo() override { FState = TExerciseState::esDoing; }
    // Two spans: "one" from 0 to 100 ms, "two" from 200 to 300 ms.
    std::unique_ptr<TSentenceList> GetSentences() override
    {
        // Each call builds a fresh list that the caller owns, so changing one result leaves the
        // next call's spans as they were.
        auto list = std::make_unique<TSentenceList>();
        for (auto [start, text] : {std::pair{0u, "one"}, std::pair{200u, "two"}}) {
            auto entry = std::make_unique<TWaveSentence>();
            entry->WaveStart = start;
            entry->WaveEnd = start + 100;
            entry->Content = QString::fromLatin1(text);
            list->Add(std::move(entry));
        }
        return list;
    }
    void SetEditable(bool value) { FEditable = value; }
    float Score = 1;
};

// Numbers this class does not handle itself fall through to TDGObjExercise, so the rest of the
// object behaves as an ordinary exercise.
struct TFakePictureKind : TDGObjExercise {
    static constexpr uint8_t Kind = 54;
    // The qualified name runs this class's Create even while a derived kind is under construction.
    // The BlankObject constructor below runs no Create at all.
    TFakePictureKind() : TDGObjExercise(BlankObject) { TFakePictureKind::Create(); }
    explicit TFakePictureKind(TBlankObject blank) : TDGObjExercise(blank) {}
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TFakePictureKind>(BlankObject); }
    void Create() override
    {
        TDGObjExercise::Create();
        // Set after the base's Create, so that 54 stands whatever that call leaves in FStyle.
        FStyle = Kind;
    }
    void TakeHolderLook(const TExerciseHolderLook& look) override { Look = look; }
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override
    {
        if (number == 115) {
            // The value is a data handle, looked up in the scene's object manager. A handle with
            // no data behind it empties Buffer instead of leaving the previous bytes. The object
            // must already have a parent in a scene.
            const TDGData* data = Parent()->DGScene()->ObjectManager().GetData(int32_t(value));
            Buffer = data ? data->Bytes() : QByteArray();
        } else if (number == 202) {
            Selected = text;
            // Counts writes, not changes: the same text written twice counts two.
            ++Selections;
        } else {
            TDGObjExercise::SetValue(number, value, text, obj);
        }
    }
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override
    {
        if (number != 202)
            return TDGObjExercise::GetValue(number, value, text, obj);
        text = Selected;
        return vkText;
    }
    // The cast is unchecked and rests on CreateModel below. A derived kind that creates another
    // model must not use it.
    TScoredModel& Scored() const { return static_cast<TScoredModel&>(Model()); }

    TExerciseHolderLook Look;
    QByteArray Buffer;
    QString Selected;
    int Selections = 0;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override
    {
        // The model gets the size the object has at the moment of creation, with its origin at the
        // object's own corner.
        return std::make_unique<TScoredModel>(QRectF(0, 0, FWidth, FHeight));
    }
};

// The same under the hot-region picture's code (34).
struct TFakeHotRegionKind : TFakePictureKind {
    using TFakePictureKind::TFakePictureKind;
    // Declared again because the inherited static function would build a TFakePictureKind, without
    // this class's Create.
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TFakeHotRegionKind>(BlankObject); }
    void Create() override
    {
        // The base's Create writes 54 into FStyle, so it has to run before 34 is stored.
        TFakePictureKind::Create();
        FStyle = 34;
    }
};

// And under the questioner's (55), with a question number and a reply
// that scripts reach through the holder.
struct TFakeQuestionerKind : TFakePictureKind {
    using TFakePictureKind::TFakePictureKind;
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TFakeQuestionerKind>(BlankObject); }
    void Create() override
    {
        TFakePictureKind::Create();
        FStyle = 55;
    }
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override
    {
        // The number is cut to a whole one, so 2.7 selects question 2. Neither this nor the reply
        // reaches the base kind.
        if (number == 165)
            QuestionIndex = int32_t(value);
        else if (number == 325)
            Reply = text;
        else
            TFakePictureKind::SetValue(number, value, text, obj);
    }
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override
    {
        switch (number) {
        case 165: value = QuestionIndex; return vkNumber;
        case 325: text = Reply; return vkText;
        // Derived from the index at each read: after 2 is written to 165, this gives "question 2".
        // It has no matching case in SetValue.
        case 326: text = QStringLiteral("question %1").arg(QuestionIndex); return vkText;
        default: return TFakePictureKind::GetValue(number, value, text, obj);
        }
    }
    int32_t QuestionIndex = 0;
    QString Reply;
};

inline void RegisterHolderScene(TObjectRegistry& r)
{
    r.Add(55, &TFakeQuestionerKind::CreateBlank, false, false);
    r.Add(TFakePictureKind::Kind, &TFakePictureKind::CreateBlank, false, false);
    r.Add(34, &TFakeHotRegionKind::CreateBlank, false, false);
    RegisterExerciseScene(r);
}

// A record of a text kind (1 .. 6): the text in UTF-16 and its NUL.
inline QByteArray TextRecord(uint8_t kind, const QString& text, int32_t option = 0, const QByteArray& request = {})
{
    TExerciseRecord record;
    record.Kind = kind;
    record.Option = option;
    // The length is doubled because each UTF-16 unit takes two bytes: "ab" gives 4 bytes and the 2
    // of the NUL, 6 in all. An empty text still gives the 2 zero bytes.
    record.Data = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) + QByteArray(2, 0);
    record.Request = request;
    return WriteExerciseRecord(record);
}

// Here the bytes go in as they are, with no NUL appended, and the request keeps its default.
inline QByteArray BufferRecord(uint8_t kind, const QByteArray& buffer, int32_t option = 0)
{
    TExerciseRecord record;
    record.Kind = kind;
    record.Option = option;
    record.Data = buffer;
    return WriteExerciseRecord(record);
}

// These numbers are the record's own and differ from the object codes registered above: the
// picture matcher is 10 in a record but 54 as an object, the hot region 8 against 34, the
// questioner 9 against 55.
enum : uint8_t {
    rkFilling = 1,
    rkChoice = 2,
    rkChecker = 3,
    rkArranger = 4,
    rkConnector = 5,
    rkMultiCheck = 6,
    rkComplex = 7,
    rkHotRegion = 8,
    rkQuestioner = 9,
    rkPicMatcher = 10
};

// The holder and one kind only (multiple choice): what a program that
// lacks the others sees.
inline void RegisterHolderAndChoice(TObjectRegistry& r)
{
    registerInteractiveObjects(r);
    r.Add(TDGObjExerHolder::Kind, &CreateBlankObject<TDGObjExerHolder>, false, false);
    r.Add(TDGObjExerQA::Kind, &CreateBlankObject<TDGObjExerQA>, false, false);
}

// The harness with an exercise holder "H" of 240 × 120 at (20, 10); by
// default over the stand-in picture kinds.
struct THolderScene : TKindHarness {
    explicit THolderScene(TRegisterKinds registerKinds = &RegisterHolderScene) : TKindHarness(registerKinds)
    {
        // Large enough for the whole holder, whose far corner is at (260, 130).
        View = {320, 200};
    }

    TDGObjExerHolder& LoadHolder(const std::function<void(TDGObjExerHolder&, TDGScene&)>& more = {})
    {
        Load([&](TDGScene& scene) {
            auto& h = Place<TDGObjExerHolder>(scene, QStringLiteral("H"));
            h.SetPosition(20, 10);
            h.SetSize(240, 120);
            // Runs after the position and size are set, so a test can override either.
            if (more)
                more(h, scene);
        });
        TDGObjExerHolder* holder = Obj<TDGObjExerHolder>(QStringLiteral("H"));
        EXPECT_NE(holder, nullptr);
        return *holder;
    }
    TDGObjExerHolder& PlayHolder(const std::function<void(TDGObjExerHolder&, TDGScene&)>& more = {})
    {
        // The extra setup happens while the scene is loaded, before play starts.
        TDGObjExerHolder& h = LoadHolder(more);
        Play();
        return h;
    }
    // The exercise objects in the scene's list, in order.
    std::vector<TDGObjExercise*> ListedExercises()
    {
        // The pointers are borrowed from the scene's list and last only as long as the objects
        // stay in it.
        std::vector<TDGObjExercise*> found;
        for (const auto& obj : Scene().ObjectList())
            if (auto* ex = dynamic_cast<TDGObjExercise*>(obj.get()))
                found.push_back(ex);
        return found;
    }
};

// GoogleTest leaves TestBody abstract. The empty one makes this harness a concrete type, so a test
// can create one as a plain object.
struct THolderRow : THolderScene {
    using THolderScene::THolderScene;
    void TestBody() override {}
};

// The same over the program's own exercise kinds.
struct THolderOfKinds : THolderScene {
    THolderOfKinds() : THolderScene(&RegisterExerciseScene) {}
    void TestBody() override {}
};

}  // namespace kv::test
