#pragma once

#include "exercise_scene.h"

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/objects/complex/dg_obj_custom_complex.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"

#include <QByteArray>
#include <QPainter>
#include <QRect>
#include <vector>

namespace kv::test {

// One item of a picture with items, as its data buffer stores it.
struct TComplexItemRow {
    QRect Region;
    QString Text;
    TExerComplexItemType Type;
};

// Three typed answers one under the other, a tick box and a hot region.
inline std::vector<TComplexItemRow> TypedItems()
{
    using T = TExerComplexItemType;
    return {
        {QRect(10, 10, 80, 20), QStringLiteral("ten"), T::diEdit},
        {QRect(10, 40, 80, 20), QStringLiteral("one"), T::diTrack},
        {QRect(10, 70, 80, 20), QStringLiteral("two"), T::diEdit},
        {QRect(100, 70, 20, 20), QStringLiteral("1"), T::diCheck},
        {QRect(10, 100, 80, 20), QStringLiteral("six"), T::diEdit},
    };
}

// The data buffer of a page of w × h units with those items.
inline QByteArray ComplexBuffer(const std::vector<TComplexItemRow>& items, int w = 200, int h = 400)
{
    QImage page(w, h, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(250, 250, 240));
    QPainter paint(&page);
    for (int y = 0; y < h; y += 30)
        paint.fillRect(0, y, w, 2, QColor(180, 180, 200));
    paint.end();
    auto picture = std::make_unique<TLargeImage>(1024);
    picture->SplitFromBitmap(page);
    TExerComplexModel model(QRectF(0, 0, w, h));
    model.SetPicture(std::move(picture));
    for (const TComplexItemRow& row : items)
        model.CreateEdit(model.AddItem(row.Region, row.Text, row.Type, 0));
    return model.GetDataBuffer(100);
}

inline std::unique_ptr<TLargeImage> Page()
{
    QImage page(200, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(240, 250, 250));
    auto picture = std::make_unique<TLargeImage>(1024);
    picture->SplitFromBitmap(page);
    return picture;
}

// Targets "mèo" at (10, 10) and "chó" at (100, 10), 60 × 40; the buttons
// "mèo" and "chó" below them.
inline QByteArray MatcherBuffer()
{
    TExerPicMatchModel model(QRectF(0, 0, 200, 120));
    model.SetPicture(Page());
    model.AddItem(QRect(10, 10, 60, 40), QStringLiteral("mèo"), TExerComplexItemType::diSpace, 0);
    model.AddItem(QRect(100, 10, 60, 40), QStringLiteral("chó"), TExerComplexItemType::diSpace, 0);
    model.AddButton(nullptr, 10, 70, QStringLiteral("mèo"));
    model.AddButton(nullptr, 100, 70, QStringLiteral("chó"));
    return model.GetDataBuffer(100);
}

// Buttons "1" at (10, 10) and "2" at (60, 10), asking two questions.
inline QByteArray QuestionerBuffer()
{
    TExerQuestionerModel model(QRectF(0, 0, 200, 120));
    model.SetPicture(Page());
    QImage mark(32, 24, QImage::Format_ARGB32_Premultiplied);
    mark.fill(QColor(200, 60, 60));
    auto dib = std::make_shared<TDibObject>();
    dib->AssignBitmap(mark);
    model.SetQuestionDib(dib);
    model.AddButton(10, 10, QStringLiteral("1"));
    model.AddButton(60, 10, QStringLiteral("2"));
    const struct {
        const char* question;
        const char* answer;
        uint32_t sound;
    } questions[] = {{"Một cộng một?", "2", 4}, {"Hai cộng hai?", "4", 7}};
    for (const auto& q : questions) {
        auto item = std::make_unique<TExerQuestionItem>();
        item->Question = QString::fromUtf8(q.question);
        item->AddAnswer(QString::fromLatin1(q.answer));
        item->QuesSound = q.sound;
        model.Questions().Add(std::move(item));
    }
    return model.GetDataBuffer(100);
}

// The harness with one object "Ex" of 200 × 120 at (20, 10) of a kind of
// the family.
struct TComplexScene : TExerciseScene {
    template <typename T> T& LoadComplex(const std::function<void(T&)>& more = {})
    {
        Load([&](TDGScene& scene) {
            T& ex = Place<T>(scene, QStringLiteral("Ex"));
            ex.SetPosition(20, 10);
            ex.SetSize(200, 120);
            if (more)
                more(ex);
        });
        T* loaded = Obj<T>(QStringLiteral("Ex"));
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }

    // A scene point over the middle of a content rectangle, the exercise
    // not scrolled.
    static QPointF Over(const TDGObjBase& ex, const QRect& r)
    {
        return QRectF(r).center() + QPointF(ex.XPos(), ex.YPos());
    }
};

}  // namespace kv::test
