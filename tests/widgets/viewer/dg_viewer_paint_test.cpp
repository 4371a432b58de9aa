#include "graphics/draw/dib_context.h"
#include "scene/render/frame_renderer.h"
#include "test_support.h"
#include "widgets/viewer/snapshot_name.h"
#include "widgets/viewer/viewer_fixture.h"

#include <QImageReader>
#include <QPaintEngine>
#include <QPaintEvent>
#include <climits>
#include <vector>

namespace kv::test {
namespace {

// Notes the region of every paint the viewer receives.
class TPaintSpy : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion Painted;
};

// A device that notes, for each picture painted on it, whether the painter
// was told to smooth it.
class TSmoothingSpy : public QPaintDevice {
public:
    explicit TSmoothingSpy(QSize size) : FSize(size) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const std::vector<bool>& Smoothed() const { return FEngine.Smoothed; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmWidthMM: return FSize.width() * 254 / 960;
        case PdmHeightMM: return FSize.height() * 254 / 960;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 96;  // the resolutions
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyHints)
                FSmooth = state.renderHints().testFlag(QPainter::SmoothPixmapTransform);
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            Smoothed.push_back(FSmooth);
        }
        Type type() const override { return User; }

        std::vector<bool> Smoothed;

    private:
        bool FSmooth = false;
    };

    QSize FSize;
    mutable TEngine FEngine;
};

struct ViewerPaint : TViewerFixture {
    // An object whose draw script fills `box` (scene pixels) in its colour.
    void Box(const QString& name, const QRect* box, TColor colour)
    {
        Add(name, QRect(0, 0, 1, 1))->SetMacro(msDraw, engine.ParseMacroText(QStringLiteral("draw ") + name));
        steps[QStringLiteral("draw ") + name] = [this, box, colour](TScriptRun&) {
            scene().Canvas().Context()->FillRect(QRectF(*box), colour, 100);
        };
    }

    // One frame, drawn, presented and painted.
    void Frame()
    {
        Frames(1);
        player().Renderer().Wait();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // A scene filled whole in one colour, played to its first frame.
    void StartFilled()
    {
        Start();
        Box(QStringLiteral("all"), &whole, 0x0000FF);
        Frame();
    }

    QRect whole{0, 0, 320, 200};
};

TEST_F(ViewerPaint, AFrameRepaintsOnlyTheUnitsItChanged)
{
    Start();
    QRect still(10, 10, 20, 20);
    QRect moving(100, 100, 10, 10);
    Box(QStringLiteral("still"), &still, 0x0000FF);
    Box(QStringLiteral("moving"), &moving, 0x00FF00);
    viewer.show();
    Frame();
    Frame();
    TPaintSpy spy;
    viewer.installEventFilter(&spy);
    Frame();
    EXPECT_TRUE(spy.Painted.isEmpty()) << "a frame that changed nothing paints nothing";

    moving.moveTo(140, 100);
    Frame();
    // The box went from scene pixels 100..110 to 140..150 across, twice
    // that in units, and one unit of smoothing around.
    const QRegion changed = QRegion(200, 200, 20, 20) + QRegion(280, 200, 20, 20);
    EXPECT_EQ(spy.Painted & changed, changed) << "the old and the new place are painted";
    // The renderer's damage may hold a scene pixel more around a fill.
    const QRegion allowed = QRegion(QRect(195, 195, 110, 30));
    EXPECT_TRUE((spy.Painted - allowed).isEmpty()) << "nothing outside the change";
    EXPECT_FALSE(spy.Painted.contains(QPoint(30, 30))) << "the still box is left alone";

    // The frame is drawn at the viewer's size in the painter's own format,
    // so a paint copies it without converting or stretching.
    EXPECT_EQ(player().Renderer().Picture().size(), viewer.size());
    EXPECT_EQ(player().Renderer().Picture().format(), QImage::Format_ARGB32_Premultiplied);
    // What the viewer shows there is the scene at twice its size.
    const QImage shot = viewer.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(290, 210)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(40, 40)), QColor(255, 0, 0));
    EXPECT_NE(QColor(shot.pixel(210, 210)), QColor(0, 255, 0));
    shot.save(OutputPath(QStringLiteral("viewer_stretched_frame.png")));
}

// A frame of the viewer's own size lands on its pixels one to one and is
// painted unsmoothed: told to smooth it, the painter would blend it span by
// span on threads of the pool instead of row by row. A frame of another
// size, drawn before a resize, is stretched smoothly.
TEST_F(ViewerPaint, OnlyAFrameOfAnotherSizeIsSmoothed)
{
    StartFilled();
    TSmoothingSpy same(viewer.size());
    viewer.render(&same);
    EXPECT_EQ(same.Smoothed(), std::vector<bool>{false});

    viewer.resize(700, 440);
    ASSERT_NE(player().Renderer().Picture().size(), viewer.size());
    TSmoothingSpy stretched(viewer.size());
    viewer.render(&stretched);
    EXPECT_EQ(stretched.Smoothed(), std::vector<bool>{true});
}

// Each changed rectangle is painted under a clip of its own: under a clip
// of several the painter would blend span by span on the pool's threads.
TEST_F(ViewerPaint, EachChangedRectangleIsPaintedOnItsOwn)
{
    StartFilled();
    TSmoothingSpy spy(viewer.size());
    viewer.render(&spy, QPoint(), QRegion(10, 10, 30, 20) + QRegion(200, 150, 40, 40));
    EXPECT_EQ(spy.Smoothed(), (std::vector<bool>{false, false}));
}

TEST_F(ViewerPaint, ASnapshotSavesTheFrameAsAJpegNamedAfterTheScene)
{
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    viewer.SetSnapshotFolder(folder);
    EXPECT_TRUE(viewer.Snapshot(QStringLiteral("Lesson1.gmf")).isEmpty()) << "no frame yet";
    EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());

    StartFilled();
    // A name from a scene chooses no folder.
    const QString path = viewer.Snapshot(QStringLiteral("..\\..\\Lesson1.gmf"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Lesson1")));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    EXPECT_EQ(saved.size(), QSize(640, 400)) << "the frame as the viewer shows it";
    const QColor centre = saved.pixelColor(320, 200);
    EXPECT_GT(centre.red(), 240);
    EXPECT_LT(centre.green() + centre.blue(), 30);
}

TEST(SnapshotName, TheBaseNameThenEveryPartOfTheTimeZeroPadded)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    struct Case {
        const char* name;
        QString expected;
    };
    const Case cases[] = {
        {"Lesson1.gmf", QStringLiteral("Lesson120240305140709042.jpg")},
        {"Data/Lesson1.gmf", QStringLiteral("Lesson120240305140709042.jpg")},
        {"..\\up\\a.b.gmf", QStringLiteral("a.b20240305140709042.jpg")},
        {"plain", QStringLiteral("plain20240305140709042.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapshotFileName(QString::fromUtf8(c.name), at), c.expected) << c.name;
    EXPECT_EQ(SnapshotFileName(QStringLiteral("x"), QDateTime(QDate(987, 11, 30), QTime(1, 2, 3, 4))),
              QStringLiteral("x09871130010203004.jpg"));
}

}  // namespace
}  // namespace kv::test
