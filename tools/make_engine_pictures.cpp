// Draws the engine's built-in pictures and writes each as a DEX image at
// quality 100 (PNG inside), named after its image component:
//
//   make_engine_pictures <folder> <name>...
//
// The program carries them as resources and reads them through the DEX
// reader like every other picture. The artwork is ours; what the program
// relies on are the sizes, the frames and, for the cursors, the hot spot
// (7, 4): the pixel of each cursor frame that sits at the mouse.

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <QCoreApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QRadialGradient>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using kv::TDexFrameList;
using kv::TDibObject;

const QColor Ink(0x30, 0x30, 0x30);
const QColor Paper(0xF4, 0xF4, 0xF4);

// A painter with smooth edges on a picture.
struct TPen : QPainter {
    explicit TPen(QImage& image) : QPainter(&image) { setRenderHint(QPainter::Antialiasing); }
    void Stroke(const QPainterPath& path, const QColor& colour, double width)
    {
        strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
};

// A transparent picture of that size with the drawing done and the painter
// ended.
QImage Drawn(int w, int h, const std::function<void(TPen&)>& draw)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TPen pen(image);
    draw(pen);
    pen.end();
    return image;
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Lines(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    return path;
}

std::unique_ptr<TDibObject> Picture(const QImage& image, const TDexFrameList* frames = nullptr)
{
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    dib->AssignFrameInfo(frames);
    return dib;
}

// --- cursors: the tip of the arrow and of the finger is pixel (7, 4) ---

std::unique_ptr<TDibObject> CursorNormal()
{
    return Picture(Drawn(32, 32, [](TPen& pen) {
        // Crisp, pixel by pixel, as pointers are drawn: from the tip down the
        // left edge, white inside a dark edge over a soft shadow.
        pen.setRenderHint(QPainter::Antialiasing, false);
        const QPolygon arrow({{7, 4}, {7, 22}, {11, 18}, {14, 25}, {17, 24}, {14, 17}, {19, 17}});
        pen.setPen(Qt::NoPen);
        pen.setBrush(QColor(0, 0, 0, 70));
        pen.drawPolygon(arrow.translated(1, 1));
        pen.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        pen.setBrush(Qt::white);
        pen.drawPolygon(arrow);
    }));
}

// The pointing hand, its fingertip at the top of pixel (7, 4); the second
// frame lights it up with the flash of a press.
void DrawHand(TPen& pen, bool pressed)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(4.5, 4.5, 6, 17), 3, 3);  // the pointing finger
    for (int finger = 0; finger < 3; ++finger)           // the folded fingers
        hand.addRoundedRect(QRectF(9.5 + 4.5 * finger, 12.5 + finger, 5, 9), 2.5, 2.5);
    hand.addRoundedRect(QRectF(4.5, 17.5, 19, 11), 4, 4);    // the palm
    hand.addRoundedRect(QRectF(1.5, 17.5, 6, 5), 2.5, 2.5);  // the thumb
    hand = hand.simplified();
    const QColor edge(0x20, 0x20, 0x20);
    pen.fillPath(hand.translated(1.2, 1.2), QColor(0, 0, 0, 70));
    pen.fillPath(hand, pressed ? QColor(0xFF, 0xF2, 0xC0) : QColor(Qt::white));
    pen.Stroke(hand, edge, 1);
    for (int finger = 1; finger < 3; ++finger)
        pen.Stroke(Lines({{9.5 + 4.5 * finger, 14.0 + finger}, {9.5 + 4.5 * finger, 18.0}}), edge, 1);
    if (pressed) {
        const QColor flash(0xE0, 0x9A, 0x10);
        pen.Stroke(Lines({{12.5, 6.5}, {15.5, 4.5}}), flash, 1.5);
        pen.Stroke(Lines({{13.0, 9.5}, {17.0, 9.5}}), flash, 1.5);
        pen.Stroke(Lines({{12.5, 2.5}, {14.0, 0.5}}), flash, 1.5);
    }
}

std::unique_ptr<TDibObject> CursorHot()
{
    return Picture(Drawn(64, 32, [](TPen& pen) {
        DrawHand(pen, false);
        pen.translate(32, 0);
        DrawHand(pen, true);
    }));
}

// --- the star of the star field: a near-white four-pointed sparkle in a
// faint round halo ---

std::unique_ptr<TDibObject> Star()
{
    return Picture(Drawn(20, 20, [](TPen& pen) {
        QRadialGradient halo(QPointF(10, 10), 9.5);
        halo.setColorAt(0, QColor(255, 255, 255, 90));
        halo.setColorAt(1, QColor(255, 255, 255, 0));
        pen.fillRect(QRect(0, 0, 20, 20), halo);
        QRadialGradient glow(QPointF(10, 10), 10);
        glow.setColorAt(0, QColor(255, 255, 255));
        glow.setColorAt(1, QColor(255, 255, 235, 120));
        pen.fillPath(Polygon({{10, 0.5},
                              {11.4, 8.6},
                              {19.5, 10},
                              {11.4, 11.4},
                              {10, 19.5},
                              {8.6, 11.4},
                              {0.5, 10},
                              {8.6, 8.6}}),
                     glow);
        pen.setBrush(Qt::white);
        pen.setPen(Qt::NoPen);
        pen.drawEllipse(QPointF(10, 10), 2, 2);
    }));
}

// --- keys of the on-screen keyboard, drawn at twice their size ---

std::unique_ptr<TDibObject> KeyBack()
{
    return Picture(Drawn(64, 64, [](TPen& pen) {
        pen.Stroke(Polygon({{8, 32}, {22, 16}, {56, 16}, {56, 48}, {22, 48}}), Ink, 4);
        pen.Stroke(Lines({{30, 24}, {46, 40}}), Ink, 4);
        pen.Stroke(Lines({{46, 24}, {30, 40}}), Ink, 4);
    }));
}

std::unique_ptr<TDibObject> KeyShift()
{
    return Picture(Drawn(64, 64, [](TPen& pen) {
        pen.Stroke(Polygon({{32, 8}, {56, 34}, {42, 34}, {42, 54}, {22, 54}, {22, 34}, {8, 34}}), Ink, 4);
    }));
}

std::unique_ptr<TDibObject> KeyHideKeyboard()
{
    return Picture(Drawn(64, 64, [](TPen& pen) {
        QPainterPath board;
        board.addRoundedRect(QRectF(6, 8, 52, 32), 5, 5);
        pen.Stroke(board, Ink, 3);
        pen.setPen(Qt::NoPen);
        pen.setBrush(Ink);
        for (int row = 0; row < 2; ++row)
            for (int key = 0; key < 6; ++key)
                pen.drawRect(QRectF(12 + key * 7.5, 14 + row * 8, 5, 5));
        pen.drawRect(QRectF(20, 31, 24, 4));
        pen.Stroke(Lines({{22, 46}, {32, 56}, {42, 46}}), Ink, 4);
    }));
}

std::unique_ptr<TDibObject> KeyArrow(double angle)
{
    return Picture(Drawn(40, 40, [angle](TPen& pen) {
        pen.translate(20, 20);
        pen.rotate(angle);
        pen.fillPath(Polygon({{0, -12}, {13, 8}, {-13, 8}}), Ink);
    }));
}

std::unique_ptr<TDibObject> KeyCtrl()
{
    return Picture(Drawn(64, 64, [](TPen& pen) {
        QPainterPath cap;
        cap.addRoundedRect(QRectF(6, 10, 52, 44), 8, 8);
        pen.Stroke(cap, Ink, 3);
        pen.Stroke(Lines({{20, 38}, {32, 24}, {44, 38}}), Ink, 5);
    }));
}

// --- the shared pictures of the document view and the exercise controls,
// at twice their size ---

std::unique_ptr<TDibObject> Combo()
{
    return Picture(Drawn(50, 50, [](TPen& pen) {
        QPainterPath box;
        box.addRoundedRect(QRectF(3, 3, 44, 44), 8, 8);
        QLinearGradient shade(0, 3, 0, 47);
        shade.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
        shade.setColorAt(1, QColor(0xD8, 0xD8, 0xD8));
        pen.fillPath(box, shade);
        pen.Stroke(box, QColor(0x90, 0x90, 0x90), 2);
        pen.fillPath(Polygon({{14, 20}, {36, 20}, {25, 33}}), Ink);
    }));
}

std::unique_ptr<TDibObject> RedArrow()
{
    return Picture(Drawn(50, 50, [](TPen& pen) {
        const QPainterPath arrow = Polygon({{18, 3}, {32, 3}, {32, 25}, {44, 25}, {25, 47}, {6, 25}, {18, 25}});
        QLinearGradient red(0, 3, 0, 47);
        red.setColorAt(0, QColor(0xFF, 0x50, 0x40));
        red.setColorAt(1, QColor(0xD0, 0x10, 0x10));
        pen.fillPath(arrow, red);
        pen.Stroke(arrow, QColor(0x80, 0x00, 0x00), 2);
    }));
}

// A frame list of frames in boxes of one size.
struct TSheetFrame {
    QPoint position, offset;
    QSize size;
    QString name;
};

std::unique_ptr<TDibObject> Sheet(const QImage& image, QSize box, std::initializer_list<TSheetFrame> list)
{
    TDexFrameList frames;
    frames.SetWidth(box.width());
    frames.SetHeight(box.height());
    for (const TSheetFrame& f : list)
        frames.AddFrameInfo(f.position, f.offset, f.size, box, f.name);
    return Picture(image, &frames);
}

// Normal, hot, pressed and disabled faces of a round button, in a 2 × 2 grid
// of frames `frame` pixels big and `gap` apart, each placed at `offset`
// inside an 88 × 88 box.
using TButtonMark = std::function<void(TPen&)>;

std::unique_ptr<TDibObject> ButtonSheet(QSize sheet, QSize frame, QSize gap, QPoint offset, const QColor& colour,
                                        const TButtonMark& mark)
{
    const auto at = [&](int state) {
        return QPoint((state % 2) * (frame.width() + gap.width()), (state / 2) * (frame.height() + gap.height()));
    };
    const QImage image = Drawn(sheet.width(), sheet.height(), [&](TPen& pen) {
        const QColor faces[] = {colour, colour.lighter(125), colour.darker(130), QColor(0xA8, 0xA8, 0xA8)};
        for (int state = 0; state < 4; ++state) {
            pen.resetTransform();
            pen.translate(QPointF(at(state)) + QPointF(frame.width() / 2.0, frame.height() / 2.0));
            pen.setPen(Qt::NoPen);
            pen.setBrush(QColor(0, 0, 0, 60));
            pen.drawEllipse(QPointF(0, 1.5), 37, 37);
            pen.setBrush(faces[state]);
            pen.drawEllipse(QPointF(0, 0), 36, 36);
            mark(pen);
        }
    });
    return Sheet(image, {88, 88},
                 {{at(0), offset, frame, "normal"},
                  {at(1), offset, frame, "hot"},
                  {at(2), offset, frame, "pressed"},
                  {at(3), offset, frame, "disabled"}});
}

std::unique_ptr<TDibObject> ButtonOK()
{
    return ButtonSheet({180, 165}, {88, 80}, {4, 5}, {0, 4}, QColor(0x2E, 0xA0, 0x43), [](TPen& pen) {
        pen.Stroke(Lines({{-18, 0}, {-5, 13}, {19, -13}}), Qt::white, 8);
    });
}

std::unique_ptr<TDibObject> ButtonCancel()
{
    return ButtonSheet({164, 180}, {80, 88}, {4, 4}, {4, 0}, QColor(0xD0, 0x30, 0x28), [](TPen& pen) {
        pen.Stroke(Lines({{-14, -14}, {14, 14}}), Qt::white, 8);
        pen.Stroke(Lines({{14, -14}, {-14, 14}}), Qt::white, 8);
    });
}

// The text-selection handles: frame 0, the start, hangs its stem below a
// ball; frame 1, the end, carries its ball below the stem.
std::unique_ptr<TDibObject> Selector()
{
    const QImage image = Drawn(44, 150, [](TPen& pen) {
        pen.setPen(Qt::NoPen);
        pen.setBrush(QColor(0x2A, 0x7B, 0xE4));
        pen.drawRect(QRectF(19.5, 24, 4, 50));
        pen.drawEllipse(QPointF(21.5, 14.5), 14, 14);
        pen.drawRect(QRectF(19.5, 75, 4, 50));
        pen.drawEllipse(QPointF(21.5, 75 + 59.5), 14, 14);
    });
    return Sheet(image, {88, 88}, {{{0, 0}, {24, 15}, {43, 74}, "start"}, {{0, 75}, {24, 0}, {43, 74}, "end"}});
}

// The small back arrow and the extent arrows: one trimmed frame in a 56 × 56
// box.
std::unique_ptr<TDibObject> SmallBack(const QColor& colour)
{
    const QImage image = Drawn(51, 34, [&](TPen& pen) {
        pen.Stroke(Lines({{20, 5}, {6, 17}, {20, 29}}), colour, 5);
        pen.Stroke(Lines({{7, 17}, {46, 17}}), colour, 5);
    });
    return Sheet(image, {56, 56}, {{{0, 0}, {2, 11}, {51, 34}, {}}});
}

std::unique_ptr<TDibObject> Extent(const QColor& colour)
{
    const QImage image = Drawn(22, 50, [&](TPen& pen) {
        pen.Stroke(Lines({{4, 13}, {11, 5}, {18, 13}}), colour, 4);
        pen.Stroke(Lines({{11, 6}, {11, 44}}), colour, 4);
        pen.Stroke(Lines({{4, 37}, {11, 45}, {18, 37}}), colour, 4);
    });
    return Sheet(image, {56, 56}, {{{0, 0}, {17, 3}, {22, 50}, {}}});
}

// --- the default pictures of the exercises, for a viewer that is given
// none, at twice their size: strips of equal frames side by side ---

// `frames` drawings of `size` pixels each, left to right.
QImage Strip(int frames, int size, const std::function<void(TPen&, int frame)>& draw)
{
    return Drawn(frames * size, size, [&](TPen& pen) {
        for (int frame = 0; frame < frames; ++frame) {
            pen.resetTransform();
            pen.translate(frame * size, 0);
            draw(pen, frame);
        }
    });
}

const QColor Tick(0x1E, 0x9E, 0x3A);
const QColor Wrong(0xD8, 0x20, 0x20);

QPainterPath Cross(double from, double to)
{
    QPainterPath cross = Lines({{from, from}, {to, to}});
    cross.addPath(Lines({{to, from}, {from, to}}));
    return cross;
}

// The check box, 20 units: empty, ticked, crossed, and the wrong mark that
// stands beside a wrongly answered statement.
std::unique_ptr<TDibObject> ExerciseCheck()
{
    return Picture(Strip(4, 40, [](TPen& pen, int frame) {
        if (frame == 3) {
            pen.Stroke(Cross(9, 31), Wrong, 6);
            return;
        }
        QPainterPath box;
        box.addRoundedRect(QRectF(4, 4, 32, 32), 6, 6);
        pen.fillPath(box, Qt::white);
        pen.Stroke(box, QColor(0x70, 0x70, 0x70), 2.5);
        if (frame == 1)
            pen.Stroke(Lines({{10, 20}, {17, 28}, {31, 11}}), Tick, 5);
        if (frame == 2)
            pen.Stroke(Cross(12, 28), QColor(0x20, 0x40, 0x90), 4.5);
    }));
}

// The option of a choice, 20 units: free, chosen, chosen and wrong.
std::unique_ptr<TDibObject> ExerciseOption()
{
    return Picture(Strip(3, 40, [](TPen& pen, int frame) {
        pen.setPen(QPen(frame == 2 ? Wrong : QColor(0x70, 0x70, 0x70), 2.5));
        pen.setBrush(Qt::white);
        pen.drawEllipse(QPointF(20, 20), 15, 15);
        if (frame == 0)
            return;
        pen.setPen(Qt::NoPen);
        pen.setBrush(frame == 2 ? Wrong : QColor(0x2A, 0x7B, 0xE4));
        pen.drawEllipse(QPointF(20, 20), 8.5, 8.5);
    }));
}

// The knob that a connection line starts or ends at, 16 units: free and
// connected.
std::unique_ptr<TDibObject> ExerciseKnob()
{
    return Picture(Strip(2, 32, [](TPen& pen, int frame) {
        pen.setPen(QPen(QColor(0x2A, 0x7B, 0xE4), 3));
        pen.setBrush(frame == 1 ? QColor(0x2A, 0x7B, 0xE4) : QColor(Qt::white));
        pen.drawEllipse(QPointF(16, 16), 11, 11);
    }));
}

// The wrong mark on a wrongly placed or answered button, 20 units.
std::unique_ptr<TDibObject> ExerciseWrong()
{
    return Picture(Strip(1, 40, [](TPen& pen, int) {
        pen.setPen(Qt::NoPen);
        pen.setBrush(Wrong);
        pen.drawEllipse(QPointF(20, 20), 17, 17);
        pen.Stroke(Cross(13, 27), Qt::white, 5);
    }));
}

using TArt = std::function<std::unique_ptr<TDibObject>()>;

const std::map<QString, TArt>& Pictures()
{
    static const std::map<QString, TArt> pictures = {
        {"dexBack", KeyBack},
        {"dexShift", KeyShift},
        {"dexHideKeyboard", KeyHideKeyboard},
        {"dexCursorNormal", CursorNormal},
        {"dexCursorHot", CursorHot},
        {"dexStar", Star},
        {"dexKeyUp", [] { return KeyArrow(0); }},
        {"dexKeyDown", [] { return KeyArrow(180); }},
        {"dexKeyLeft", [] { return KeyArrow(270); }},
        {"dexKeyRight", [] { return KeyArrow(90); }},
        {"dexKeyCtrl", KeyCtrl},
        {"dexCombo", Combo},
        {"dexRedArrow", RedArrow},
        {"dexOK", ButtonOK},
        {"dexCancel", ButtonCancel},
        {"dexSelector", Selector},
        {"dexSmallBackDark", [] { return SmallBack(Ink); }},
        {"dexSmallBackLight", [] { return SmallBack(Paper); }},
        {"dexExtentDark", [] { return Extent(Ink); }},
        {"dexExentLight", [] { return Extent(Paper); }},
        {"dexCheck", ExerciseCheck},
        {"dexQA", ExerciseOption},
        {"dexConnect", ExerciseKnob},
        {"dexWrong", ExerciseWrong},
    };
    return pictures;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_engine_pictures <folder> <name>...\n");
        return 2;
    }
    const QString folder = args[1];
    QDir().mkpath(folder);
    for (const QString& name : args.mid(2)) {
        const auto art = Pictures().find(name);
        if (art == Pictures().end()) {
            std::fprintf(stderr, "make_engine_pictures: no picture is drawn for %s\n", qPrintable(name));
            return 1;
        }
        if (!art->second()->SaveToDexFile(folder, QString(name + ".dex"), 100)) {
            std::fprintf(stderr, "make_engine_pictures: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
