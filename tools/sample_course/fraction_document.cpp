/*
 * Builds a formatted text about fractions, serializes and compresses it, and stores it in the memo
 * field of a one-record table. Fonts are registered first because the markup names them by number,
 * and the markup goes in with two placeholder characters where objects belong. The equation and
 * the pie are then added to the object list, and the placeholders are tied to them by id. An empty
 * byte array means the document failed, and the table writer tests for it before it touches the
 * disk.
 */
#include "fraction_document.h"

#include "canvas/canvas_font.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/font_id.h"
#include "course_art.h"
#include "course_layout.h"
#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_buffer.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/equation_obj.h"
#include "documents/objects/image_obj.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/view/document_view.h"
#include "graphics/draw/colors.h"
#include "graphics/image/zlib_buffer.h"

#include <QDir>
#include <QFile>
#include <initializer_list>

namespace kv::course {
namespace {

// Each id is used twice, in the object's constructor and in the format byte of its \x01 character;
// the two must agree for the text to find its object.
constexpr uint8_t EquationId = 1, PictureId = 2;

const QString PageFace = QStringLiteral("DejaVu Sans");

// The colour is rebuilt from its red, green and blue channels, so the alpha byte of a value such
// as 0xFF2B2B3A is dropped.
TCharFormat Face(int16_t height, uint8_t attr, QRgb color)
{
    TCharFormat f;
    f.ftFaceName.SetText(PageFace);
    f.ftHeight = height;
    f.ftAttr = attr;
    f.ftColor = RGBToColor(qRed(color), qGreen(color), qBlue(color));
    return f;
}

std::unique_ptr<TEquationItem> Digit(int n)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression(QString::number(n));
    return item;
}

// Gives the object characters of the text, in order, the objects' ids as
// their format bytes.
bool Anchor(TEditorProcessor& doc, std::initializer_list<uint8_t> ids)
{
    // Starting at -1 puts the first search at index 0; each later one starts just past the last
    // hit, so no two ids share a character.
    qsizetype at = -1;
    for (const uint8_t id : ids) {
        at = doc.eiBuffers->Text().indexOf(u'\x01', at + 1);
        // The text needs at least as many \x01 characters as there are ids. Ids set before a
        // failure stay set, so the caller drops the whole document.
        if (at < 0 || !doc.eiBuffers->SetFormatByte(at, id))
            return false;
    }
    return true;
}

QByteArray FractionDocument()
{
    TDocumentView view;
    TEditorProcessor& doc = view.Info();
    doc.eiFonts->SetDefaultFormat(Face(16, 0, 0xFF2B2B3A));
    // The returned numbers go into the <fN> tags, so both fonts must exist before the markup is
    // put together; <f0> returns to the body text.
    const int heading = doc.eiFonts->SearchFont(Face(22, caBold, Lesson4TitleFill));
    const int strong = doc.eiFonts->SearchFont(Face(16, caBold, 0xFF2B2B3A));
    const auto f = [](int id) { return QStringLiteral("<f%1>").arg(id); };
    const QString p = QStringLiteral("<p0:0>");
    // The first \x01 stands inside the sentence for the equation, the second in a paragraph of its
    // own for the pie. A hex escape takes in every hex digit after it, so the space behind the
    // first one also ends the escape.
    QString markup = f(heading) + QStringLiteral("Phân số là gì?") + p + f(0) +
        QStringLiteral("Chia một chiếc bánh thành 4 phần bằng nhau rồi tô màu 3 phần. "
                       "Phần đã tô là \x01 chiếc bánh, đọc là “ba phần tư”.") +
        p + QStringLiteral("\x01") + p + f(strong) + QStringLiteral("Tử số") + f(0) +
        QStringLiteral(" là số viết trên gạch ngang: số phần đã tô (3).") + p + f(strong) +
        QStringLiteral("Mẫu số") + f(0) + QStringLiteral(" là số viết dưới gạch ngang: số phần bằng nhau (4).") +
        p + f(heading) + QStringLiteral("Ví dụ") + p + f(0);
    const QString examples[] = {
        QStringLiteral("Chia đôi một quả cam, lấy một nửa: một phần hai."),
        QStringLiteral("Chia thanh sô-cô-la thành 5 phần, ăn 2 phần: hai phần năm."),
        QStringLiteral("Một giờ có 60 phút; 15 phút là mười lăm phần sáu mươi của một giờ."),
        QStringLiteral("Lớp em có 30 bạn, 17 bạn là nữ: mười bảy phần ba mươi."),
        QStringLiteral("Mẫu số luôn khác 0, vì không thể chia thành 0 phần."),
        QStringLiteral("Khi tử số bằng mẫu số, phân số bằng 1: cả chiếc bánh."),
    };
    // The examples' lines that wrap go on under their text, the bullet
    // hanging out to the left of it.
    TParaFormat hanging;
    // The two indents cancel on the first line, 0.2 - 0.2 = 0, and leave the wrapped lines at 0.2.
    hanging.ptIndent.inLeft = 0.2;
    hanging.ptIndent.inFirst = -0.2;
    hanging.ptShading = 0xFFFFFF;  // no background
    // A paragraph tag closes its line instead of opening it, which is why the loop appends it
    // after the text.
    const QString bullet = QStringLiteral("<p%1:0>").arg(doc.eiParas->AddParaFormat(hanging));
    for (const QString& line : examples)
        markup += QStringLiteral("• ") + line + bullet;
    markup += QStringLiteral("Vuốt lên hoặc kéo thanh cuộn để đọc lại từ đầu.<e0:0>");
    // The buffer's own markup keeps the font table set up above.
    if (!doc.eiBuffers->SetFormatText(markup))
        return {};

    // The equation shows 3 over 4, the pie below has 3 of 4 parts filled and the text speaks of
    // the same numbers, so they have to change together.
    auto fraction = TEquationItem::Create<TEQFraction>();
    fraction->AddNumerator(Digit(3));
    fraction->AddDenomerator(Digit(4));
    auto row = std::make_unique<TEquation>();
    row->Add(std::move(fraction));
    // The equation names the page's face too: with no name it would fall on
    // whatever face a machine has for none.
    TFontID font;
    TEquation::FontToFontID(TCanvasFont{PageFace, 16, {}}, font);
    doc.eiObjects->Add(std::make_unique<TFEEquationObj>(doc, EquationId, std::move(row), font));
    doc.eiObjects->Add(std::make_unique<TImageObj>(doc, PictureId, TObjectInfo{},
                                                   PiePicture(DocumentPieSize, 4, 3, QColor::fromRgb(PieFill))));
    // The ids are listed in the order of the placeholders in the text; moving the pie above the
    // sentence would mean swapping them here.
    if (!Anchor(doc, {EquationId, PictureId}))
        return {};
    return ZCompressBuffer(view.SaveData());
}

}  // namespace

bool WriteFractionDocumentTable(const QString& folder, QString& error)
{
    const QString path = QDir(folder).filePath(QLatin1String(Lesson4Table));
    // Made before the old files are removed, so a document that fails leaves an existing table as
    // it was.
    const QByteArray memo = FractionDocument();
    if (memo.isEmpty()) {
        error = QStringLiteral("the document of %1 cannot be made").arg(path);
        return false;
    }
    QFile::remove(path);
    QFile::remove(QDir(folder).filePath(QLatin1String(Lesson4Memo)));
    auto s = std::make_unique<TODFStructure>();
    s->Add(ftLongInt, u"N");
    s->Add(ftMemo, u"M");
    s->UpdatePosition();
    auto table = TODFFile::CreateNew(path, std::move(s));
    // The order of the tests matters: the pointer is checked before its state is read, and the
    // blank record is appended before the memo is saved to it. SaveToMemo reports success as 0.
    if (!table || table->State() != odfOk || !table->AppendBlank() ||
        table->SaveToMemo(u"M", memo, mkCfText) != 0) {
        error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    return true;
}

}  // namespace kv::course
