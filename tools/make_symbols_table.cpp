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

#include "database/memo_field.h"
#include "database/odf_file.h"
#include "database/odf_structure.h"
#include "graphics/path_data_ex.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainterPathStroker>
#include <QTemporaryDir>
#include <QTextStream>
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

QString OutlineOf(int number, const TRecord& record)
{
    std::vector<QPainterPath> shapes;
    for (const TPart& part : record.Parts) {
        kv::TPathDataEx path;
        if (!path.SetData(part.Path) || path.Count() == 0)
            Fail(QStringLiteral("record %1 (line %2): bad path text").arg(number).arg(record.Line));
        if (record.Parts.size() == 1 && part.PenWidth == 0)
            return path.Data();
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
    kv::TPathDataEx outline;
    outline.PathFrom(all.simplified());
    return outline.Data();
}

void WriteTable(const std::map<int, TRecord>& records, const QString& fileName)
{
    QTemporaryDir work;
    if (!work.isValid())
        Fail(QStringLiteral("no temporary folder"));
    auto fields = std::make_unique<kv::TODFStructure>();
    fields->Add(kv::ftMemo, u"Data");
    fields->Add(kv::ftReal, u"Height", 0, 2);
    fields->Add(kv::ftReal, u"Baseline", 0, 2);
    fields->UpdatePosition();
    auto table = kv::TODFFile::CreateNew(work.filePath(QStringLiteral("Symbols.odf")), std::move(fields));
    if (table->State() != kv::odfOk)
        Fail(table->LastError());
    const int last = records.empty() ? 0 : records.rbegin()->first;
    for (int n = 1; n <= last; ++n) {
        if (!table->AppendBlank())
            Fail(QStringLiteral("record %1 cannot be added").arg(n));
        const auto found = records.find(n);
        if (found == records.end())
            continue;  // a record no element asks for stays empty
        const TRecord& record = found->second;
        const QByteArray outline = OutlineOf(n, record).toLatin1();
        if (!table->SetFr(u"Height", record.Height) || !table->SetFr(u"Baseline", record.Baseline) ||
            table->SaveToMemo(u"Data", outline, kv::mkText) != 0)
            Fail(QStringLiteral("record %1 cannot be written").arg(n));
    }
    table->Flush();
    if (!table->CreateArchive(fileName))
        Fail(QStringLiteral("cannot write %1: %2").arg(fileName, table->LastError()));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        Fail(QStringLiteral("usage: make_symbols_table <glyph source> <table to write>"));
    WriteTable(ReadSource(args[1]), args[2]);
    return 0;
}
