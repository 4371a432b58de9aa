#pragma once

#include "canvas/dib_canvas.h"
#include "exercises/models/base/exercise_model.h"
#include "graphics/draw/dib_context_test_support.h"
#include "graphics/image/dib_object.h"
#include "scene/images/dex_image.h"
#include "test_support.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QStringList>
#include <memory>

namespace kv::test {

// What a host does on a repaint: the model drawn on its canvas, which has
// every click area of the draw pass in place afterwards. A copy of the
// pixels.
inline QImage DrawModel(TExerciseModel& model)
{
    TDibCanvas& canvas = model.DibCanvas();
    if (!canvas.BeginScene())
        return {};
    canvas.SetViewPort(0, 0);
    canvas.Clear();
    model.DrawControl(canvas);
    canvas.EndScene();
    return canvas.Bitmap()->copy();
}

// Saved among the test pictures for a person to look at.
inline bool SavePicture(TExerciseModel& model, const QString& name)
{
    QImage shot(DrawModel(model).size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter paper(&shot);
    paper.drawImage(0, 0, DrawModel(model));
    paper.end();
    return shot.save(OutputPath(name + u".png"_qs));
}

// A host's strip of `frames` squares `size` units wide at scale 1, each a
// different grey.
inline std::unique_ptr<TDEXImage> MakeStrip(int frames, int size)
{
    QImage strip(frames * size, size, QImage::Format_ARGB32_Premultiplied);
    for (int f = 0; f < frames; ++f) {
        QPainter pen(&strip);
        pen.fillRect(QRect(f * size, 0, size, size), QColor(40 * f, 40 * f, 40 * f));
    }
    TDibObject dib;
    dib.AssignBitmap(strip);
    auto image = std::make_unique<TDEXImage>();
    image->AssignDib(&dib);
    image->SetCount(frames);
    return image;
}

// The lines logged for the exercises while it lives.
class TExerciseLog {
public:
    TExerciseLog() : FPrevious(qInstallMessageHandler(&TExerciseLog::Handler)) { Current() = this; }
    ~TExerciseLog()
    {
        qInstallMessageHandler(FPrevious);
        Current() = nullptr;
    }
    QStringList Lines;

private:
    static TExerciseLog*& Current()
    {
        static TExerciseLog* current = nullptr;
        return current;
    }
    static void Handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (Current() && QLatin1String(context.category) == QLatin1String("kv.exercises"))
            Current()->Lines << message;
    }
    QtMessageHandler FPrevious;
};

}  // namespace kv::test
