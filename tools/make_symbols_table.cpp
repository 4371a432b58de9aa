// Builds the symbol table "Symbols.oda" from the glyph source: each record's
// outline as path text with the height of its em box and its base line.
//
//   make_symbols_table <glyph source> <table to write>
//
// A record of the source starts with "@<record> <height> <baseline>" and is
// followed by its parts, each a line starting with "fill" (the path is the
// outline itself) or "pen <width>" (the path is a centre line drawn with a
// round pen of that width); a part's path text may go on over further lines.
// A record of one fill part keeps its points as written, since the stretched
// marks move points by their number; every other record becomes the union of
// its parts. Lines starting with "#" are comments.

#include "canvas/symbols/symbol_table_writer.h"
#include "graphics/geometry/path_data_ex.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct TPart {
    double PenWidth = 0;  // 0: the path is an outline
    QString Path;
};

struct TRecord {
    int Line = 0;
    double Height = 0;
    double Baseline = 0;
    std::vector<TPart> Parts;
};

[[noreturn]] void Fail(const QString& why)
{
    std::fprintf(stderr, "make_symbols_table: %s\n", qPrintable(why));
    std::exit(1);
}

std::map<int, TRecord> ReadSource(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot read %1").arg(fileName));
    std::map<int, TRecord> records;
    TRecord* record = nullptr;
    QTextStream in(&file);
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const auto where = [&](const char* what) { return QStringLiteral("line %1: %2").arg(line).arg(what); };
        if (text.startsWith(u'@')) {
            bool ok1 = false, ok2 = false, ok3 = false;
            const int number = words.value(0).mid(1).toInt(&ok1);
            const double height = words.value(1).toDouble(&ok2);
            const double baseline = words.value(2).toDouble(&ok3);
            if (!ok1 || !ok2 || !ok3 || number < 1 || words.size() != 3)
                Fail(where("a record starts with @<record> <height> <baseline>"));
            if (records.count(number))
                Fail(where("record given twice"));
            record = &records[number];
            *record = {line, height, baseline, {}};
        } else if (!record) {
            Fail(where("path text before the first record"));
        } else if (words[0] == u"fill") {
            record->Parts.push_back({0, text.mid(4)});
        } else if (words[0] == u"pen") {
            bool ok = false;
            const double width = words.value(1).toDouble(&ok);
            if (!ok || width <= 0)
                Fail(where("a pen part starts with pen <width>"));
            record->Parts.push_back({width, text.mid(text.indexOf(words[1]) + words[1].size())});
        } else if (record->Parts.empty()) {
            Fail(where("path text outside a part"));
        } else {
            record->Parts.back().Path += u' ' + text;
        }
    }
    return records;
}

// Distance of p from the line through a and b.
double DistanceToLine(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(d.x() * (a.y() - p.y()) - d.y() * (a.x() - p.x())) / length;
}

// Keeps the points of [first, last] that a polyline within `tolerance` of
// them needs (Douglas-Peucker); first and last are kept by the caller.
void Reduce(const QPolygonF& points, int first, int last, double tolerance, std::vector<bool>& keep)
{
    double farthest = 0;
    int at = -1;
    for (int i = first + 1; i < last; ++i) {
        const double d = DistanceToLine(points[i], points[first], points[last]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (at < 0 || farthest <= tolerance)
        return;
    keep[size_t(at)] = true;
    Reduce(points, first, at, tolerance, keep);
    Reduce(points, at, last, tolerance, keep);
}

QString Number(double v)
{
    return QString::number(std::round(v * 100) / 100, 'f', 2)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString PointText(QPointF p)
{
    return Number(p.x()) + u',' + Number(p.y());
}

// A union of pen strokes and outlines comes back from the painter path as
// closed polygons a fraction of a unit apart; the points a quarter unit of
// tolerance needs are plenty for glyphs drawn at text sizes.
QString PolygonsText(const QPainterPath& shape)
{
    constexpr double Tolerance = 0.25;
    QString text;
    for (const QPolygonF& ring : shape.toSubpathPolygons()) {
        QPolygonF points = ring;
        if (points.size() > 1 && points.first() == points.last())
            points.removeLast();
        if (points.size() < 3)
            continue;
        // The farthest point from the first splits the ring in two open runs.
        int far = 0;
        for (int i = 1; i < points.size(); ++i)
            if (std::hypot(points[i].x() - points[0].x(), points[i].y() - points[0].y()) >
                std::hypot(points[far].x() - points[0].x(), points[far].y() - points[0].y()))
                far = i;
        points.append(points.first());
        std::vector<bool> keep(size_t(points.size()), false);
        keep.front() = keep.back() = keep[size_t(far)] = true;
        Reduce(points, 0, far, Tolerance, keep);
        Reduce(points, far, int(points.size()) - 1, Tolerance, keep);
        bool first = true;
        for (int i = 0; i + 1 < points.size(); ++i) {
            if (!keep[size_t(i)])
                continue;
            text += QChar(first ? u'M' : u'L') + PointText(points[i]) + u' ';
            first = false;
        }
        text += u"Z ";
    }
    return text.trimmed();
}

QString OutlineOf(int number, const TRecord& record)
{
    std::vector<QPainterPath> shapes;
    for (const TPart& part : record.Parts) {
        kv::TPathDataEx path;
        if (!path.SetData(part.Path) || path.Count() == 0)
            Fail(QStringLiteral("record %1 (line %2): bad path text").arg(number).arg(record.Line));
        // An outline on its own is stored as written: its points keep their numbers.
        if (record.Parts.size() == 1 && part.PenWidth == 0)
            return part.Path.simplified();
        if (part.PenWidth == 0) {
            shapes.push_back(path.ToPath());
            continue;
        }
        QPainterPathStroker pen;
        pen.setWidth(part.PenWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        shapes.push_back(pen.createStroke(path.ToPath()));
    }
    QPainterPath all;
    for (const QPainterPath& shape : shapes)
        all = all.united(shape);
    return PolygonsText(all.simplified());
}

std::vector<kv::TSymbolRecord> Outlines(const std::map<int, TRecord>& records)
{
    std::vector<kv::TSymbolRecord> outlines;
    for (const auto& [number, record] : records)
        outlines.push_back({number, OutlineOf(number, record), record.Height, record.Baseline});
    return outlines;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        Fail(QStringLiteral("usage: make_symbols_table <glyph source> <table to write>"));
    QString error;
    if (!kv::WriteSymbolTable(args[2], Outlines(ReadSource(args[1])), error))
        Fail(QStringLiteral("cannot write %1: %2").arg(args[2], error));
    return 0;
}
