#include "exercise_records.h"

#include "course_art.h"
#include "course_layout.h"
#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/objects/holder/exercise_record.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace kv::course {
namespace {

// The pictures' pages are as wide as the holder leaves room for beside its
// scroll bar, so that nothing scrolls sideways.
constexpr int PageWidth = 390;
// Rows of shapes: each this wide, this far from the next, the first this far in.
constexpr int ShapeSize = 72, ShapeStep = 92, ShapeLeft = 24;
const QColor ShapeFill = QColor::fromRgb(FractionFill);
const QColor FractionPlate(0xE0, 0x7A, 0x1F);

// The data is the text's UTF-16 units in the machine's byte order, closed by a zero unit of two
// bytes: "hai" gives 6 + 2 = 8 bytes, an empty text just the 2.
QByteArray TextRecord(uint8_t kind, const QString& text)
{
    TExerciseRecord record;
    record.Kind = kind;
    record.Data = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) + QByteArray(2, 0);
    return WriteExerciseRecord(record);
}

// The buffer goes in as it is, with no closing zero, and must come from the model that belongs to
// `kind`.
QByteArray BufferRecord(uint8_t kind, const QByteArray& buffer)
{
    TExerciseRecord record;
    record.Kind = kind;
    record.Data = buffer;
    return WriteExerciseRecord(record);
}

QString Lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Text in a colour of its own, the text's colour after it.
QString Coloured(QRgb colour, const QString& text)
{
    return QStringLiteral("~C%1%2~C000000").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(text);
}

// A fraction of quarters with a bar of its value beside it: a cell of the
// shapes' colour for each of its quarters, an empty one for each other.
QString QuarterLine(int quarters)
{
    return QStringLiteral("%1/4   ").arg(quarters) + Coloured(FractionFill, QString(quarters, u'■')) +
        QString(4 - quarters, u'□');
}

// Each fraction and its reading, the readings stored in another order
// than their fractions, each in its own colour.
QString ConnectorText()
{
    const QStringList fractions{u"1/2"_qs, u"1/3"_qs, u"3/4"_qs};
    const QString readings[] = {QStringLiteral("một phần hai"), QStringLiteral("một phần ba"),
                                QStringLiteral("ba phần tư")};
    // The fraction each stored reading reads.
    const int reads[] = {2, 0, 1};
    QStringList right, answers(fractions.size());
    for (int r = 0; r < int(std::size(reads)); ++r) {
        right << Coloured(ReadingColours[reads[r]], readings[reads[r]]);
        answers[reads[r]] = QString::number(r + 1);
    }
    return Lines(fractions) + u'\\' + answers.join(u',') + u"\r\n"_qs + Lines(right);
}

// The caller owns the result and moves it into a model, so every model gets a page of its own.
std::unique_ptr<TLargeImage> Page(const QImage& picture)
{
    auto page = std::make_unique<TLargeImage>(1024);
    page->SplitFromBitmap(picture);
    return page;
}

// Pies in a row at height y.
std::vector<TFractionShape> ShapeRow(int y, const std::vector<std::pair<int, int>>& fractions)
{
    // Each pair is parts, then coloured parts. Four shapes start at x 24, 116, 208 and 300, the
    // last ending at 372 of the 390 wide page; a fifth would start at 392, off the page.
    std::vector<TFractionShape> shapes;
    int x = ShapeLeft;
    for (auto [parts, filled] : fractions) {
        shapes.push_back({QRect(x, y, ShapeSize, ShapeSize), true, parts, filled});
        x += ShapeStep;
    }
    return shapes;
}

// Tick the shapes coloured one half and cross the others: a box under each,
// which a tap ticks and a second tap crosses (a box once marked is never
// empty again, so every box is marked).
QByteArray ComplexData()
{
    const std::vector<std::pair<int, int>> fractions{{2, 1}, {3, 1}, {4, 2}, {4, 1}};
    const QImage picture = ShapesPage(QSize(PageWidth, 140), ShapeRow(16, fractions), ShapeFill);
    TExerComplexModel model(QRectF(0, 0, PageWidth, 140));
    model.SetPicture(Page(picture));
    for (size_t k = 0; k < fractions.size(); ++k) {
        const bool half = fractions[k].second * 2 == fractions[k].first;
        model.CreateEdit(model.AddItem(ShapeBoxRect(int(k)).translated(-HolderRect.topLeft()),
                                       half ? u"1"_qs : u"0"_qs, TExerComplexItemType::diCheck, 0));
    }
    return model.GetDataBuffer(100);
}

// Tap the shape coloured one quarter: a region a shape, named by its fraction.
QByteArray HotRegionData()
{
    const std::vector<std::pair<int, int>> fractions{{2, 1}, {3, 1}, {4, 1}, {4, 3}};
    const std::vector<TFractionShape> shapes = ShapeRow(24, fractions);
    TDibObject dib;
    dib.AssignBitmap(ShapesPage(QSize(PageWidth, 130), shapes, ShapeFill));
    TTrackerModel model(QRectF(0, 0, PageWidth, 130));
    model.SetImage(dib);
    for (size_t k = 0; k < shapes.size(); ++k) {
        // A margin of 8 makes the 72 pixel shape an 88 pixel region. The third, at (200, 16) on
        // the picture, is HotRegionRightRect once the holder's corner is added, so moving the row
        // means moving that too.
        const QRect r = shapes[k].Box.adjusted(-8, -8, 8, 8);
        // QRect counts its second corner in, so right() and bottom() here are left + 88 and top +
        // 88, one past the region's last pixel. The name is coloured parts over parts, "1/4" for
        // {4, 1}; the holder's tap script compares it with RightRegion.
        model.AddItem(QRect(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height())),
                      QStringLiteral("%1/%2").arg(fractions[k].second).arg(fractions[k].first));
    }
    return model.GetDataBuffer(100);
}

// Questions over a bar cut in five and a pie cut in four: each button asks
// one, the pupil's reply is a number.
QByteArray QuestionerData()
{
    const std::vector<TFractionShape> shapes{{QRect(20, 30, 210, 48), false, 5, 2},
                                             {QRect(270, 16, 88, 88), true, 4, 3}};
    TExerQuestionerModel model(QRectF(0, 0, PageWidth, 170));
    model.SetPicture(Page(ShapesPage(QSize(PageWidth, 170), shapes, ShapeFill)));
    // Every button shows the question picture: a plate at rest and lit,
    // the question's number written over it.
    auto plate = std::make_shared<TDibObject>();
    plate->AssignBitmap(ButtonStrip(44, 36, QColor(0x3D, 0x7D, 0xD8), QString()));
    model.SetQuestionDib(plate);
    for (int k = 0; k < int(std::size(QuestionButtonRects)); ++k) {
        const QPoint at = QuestionButtonRects[k].topLeft() - HolderRect.topLeft();
        model.AddButton(at.x(), at.y(), QString::number(k + 1));
    }
    const std::pair<const char*, const char*> questions[] = {
        {"Thanh được chia thành mấy phần bằng nhau?", "5"},
        {"Đã tô màu mấy phần của thanh?", "2"},
        {"Hình tròn đã tô màu mấy phần tư?", "3"},
    };
    for (auto [question, answer] : questions) {
        auto item = std::make_unique<TExerQuestionItem>();
        item->Question = QString::fromUtf8(question);
        item->AddAnswer(QString::fromLatin1(answer));
        model.Questions().Add(std::move(item));
    }
    return model.GetDataBuffer(100);
}

// Drag each fraction under its shape.
QByteArray PicMatchData()
{
    const std::vector<std::pair<int, int>> fractions{{2, 1}, {3, 1}, {4, 1}};
    std::vector<TFractionShape> shapes;
    std::vector<QRect> targets;
    for (size_t k = 0; k < fractions.size(); ++k) {
        targets.push_back(PicMatchTargetRect(int(k)).translated(-HolderRect.topLeft()));
        shapes.push_back({QRect(targets.back().left() + 8, 12, ShapeSize, ShapeSize), true, fractions[k].first,
                          fractions[k].second});
    }
    TExerPicMatchModel model(QRectF(0, 0, PageWidth, 190));
    model.SetPicture(Page(ShapesPage(QSize(PageWidth, 190), shapes, ShapeFill, targets)));
    for (size_t k = 0; k < shapes.size(); ++k) {
        const QString fraction = QStringLiteral("%1/%2").arg(fractions[k].second).arg(fractions[k].first);
        model.AddItem(targets[k], fraction, TExerComplexItemType::diSpace, 0);
        // A fraction dropped on a box snaps to the box's top-left corner:
        // on a plate as large as the box, it fills the box.
        auto plate = std::make_shared<TDibObject>();
        plate->AssignBitmap(ButtonStrip(targets[k].width(), targets[k].height(), FractionPlate, fraction));
        // A button that owns its picture stores it with the exercise.
        const QPoint at = PicMatchButtonAt(int(k)) - HolderRect.topLeft();
        model.AddButton(plate, at.x(), at.y(), fraction).OwnPicture = true;
    }
    return model.GetDataBuffer(100);
}

}  // namespace

std::vector<TLessonExercise> LessonExercises()
{
    return {
        {rkFilling, QStringLiteral("Chạm vào chỗ trống, gõ chữ còn thiếu rồi nhấn ↵."),
         TextRecord(rkFilling, QStringLiteral("Phân số 2/3 đọc là: #hai# phần #ba#."))},
        // One question: a second, with its answers one under another, would
        // stand past the holder's bottom.
        {rkChoice, QStringLiteral("Chọn câu trả lời đúng."),
         TextRecord(rkChoice, QStringLiteral("Phân số nào lớn nhất?\\1\\3/4\r\n2/4\r\n1/4\\"))},
        // A box's second status shows the tick, its first the cross.
        {rkChecker, QStringLiteral("Đánh dấu ✓ vào câu đúng, ✗ vào câu sai."),
         TextRecord(rkChecker,
                    Lines({QStringLiteral("2\\1/2 lớn hơn 1/3."), QStringLiteral("1\\1/4 lớn hơn 3/4."),
                           QStringLiteral("2\\2/4 bằng 1/2."), QStringLiteral("1\\1/3 + 1/3 = 2/6.")}))},
        {rkArranger, QStringLiteral("Xếp từ bé đến lớn: chạm 2 lần vào phân số, rồi chạm chỗ mới."),
         TextRecord(rkArranger, Lines({QuarterLine(1), QuarterLine(2), QuarterLine(3), QuarterLine(4)}))},
        {rkConnector, QStringLiteral("Nối phân số với cách đọc của nó."),
         TextRecord(rkConnector, ConnectorText())},
        {rkMultiCheck, QStringLiteral("Đánh dấu: phân số bé hơn 1 hay lớn hơn 1?"),
         TextRecord(rkMultiCheck,
                    Lines({QStringLiteral("Phân số\t< 1\t> 1"), QStringLiteral("10\\2/3"),
                           QStringLiteral("01\\5/4"), QStringLiteral("10\\1/2"), QStringLiteral("01\\7/3")}))},
        {rkComplex, QStringLiteral("Chạm 1 lần: ✓ hình tô màu một nửa; chạm 2 lần: ✗ hình còn lại."),
         BufferRecord(rkComplex, ComplexData())},
        {rkHotRegion, QStringLiteral("Chạm vào hình đã tô màu 1/4."), BufferRecord(rkHotRegion, HotRegionData())},
        {rkQuestioner, QStringLiteral("Chạm vào từng số để xem câu hỏi, trả lời ở ô bên dưới."),
         BufferRecord(rkQuestioner, QuestionerData())},
        {rkPicMatcher, QStringLiteral("Kéo mỗi phân số xuống dưới hình của nó."),
         BufferRecord(rkPicMatcher, PicMatchData())},
    };
}

bool WriteExerciseTable(const QString& folder, QString& error)
{
    const QString path = QDir(folder).filePath(QLatin1String(Lesson5Table));
    // Both old files go first, so that a new table never stands beside the memo of an earlier run.
    QFile::remove(path);
    QFile::remove(QDir(folder).filePath(QLatin1String(Lesson5Memo)));
    auto s = std::make_unique<TODFStructure>();
    // The holder in exercise_lesson.cpp is given these two field names as text, so a renamed field
    // must be renamed there too.
    s->Add(ftMemo, u"EX");
    s->Add(ftWideString, u"HELP", 80);
    s->UpdatePosition();
    auto table = TODFFile::CreateNew(path, std::move(s));
    bool ok = table && table->State() == odfOk;
    for (const TLessonExercise& exercise : LessonExercises()) {
        // Once `ok` is false the rest of the line is skipped, so a null table is not touched and
        // later exercises do nothing. The blank record comes first, since the memo and the
        // instruction are stored by field name alone, in the record just appended. SaveToMemo
        // reports success as 0.
        ok = ok && table->AppendBlank() && table->SaveToMemo(u"EX", exercise.Record, mkData) == 0;
        if (ok)
            table->SetFu(u"HELP", exercise.Instruction);
    }
    if (!ok)
        error = QStringLiteral("%1 cannot be written").arg(path);
    return ok;
}

}  // namespace kv::course
