/*
 * Reads the fixed-width settings in front of an embedded exercise's data text by moving a cursor
 * over them, with one small reader for each kind of field. The result starts as a copy of the
 * caller's defaults, and the readers leave their target alone once the text has run out. Only
 * widths separate the fields, so the calls in ReadEmbeddedHeader must keep the order of the text.
 */
#include "exercises/models/complex/embedded_header.h"

#include "exercises/models/base/data_text.h"
#include "exercises/models/complex/color_names.h"

namespace kv {

namespace {

constexpr const char* Model = "embedded exercise";

// The fields of the text in turn; a field past the end is empty.
class TFieldCursor {
public:
    explicit TFieldCursor(QStringView text) : FText(text) {}

    QStringView Take(qsizetype width)
    {
        const QStringView field = FText.mid(std::min(FPos, FText.size()), width);
        // Moves on by the full width even past the end. A field cut short comes back shortened,
        // and AtEnd holds from then on.
        FPos += width;
        return field;
    }
    QStringView Rest() const { return FText.mid(std::min(FPos, FText.size())); }
    bool AtEnd() const { return FPos >= FText.size(); }

private:
    QStringView FText;
    qsizetype FPos = 0;
};

// The fallback applies to a field that is there but does not read; at the end of the text the
// value stays untouched.
void Number(TFieldCursor& in, int32_t& value, int32_t fallback, const char* what)
{
    if (in.AtEnd())
        return;
    value = DataNumber(in.Take(3), fallback, 0, 999, Model, what);
}

void Flag(TFieldCursor& in, bool& value)
{
    // Anything but exactly "001" reads as false, a cut "00" included.
    if (!in.AtEnd())
        value = in.Take(3) == u"001";
}

void Colour(TFieldCursor& in, TColor& value, const char* what)
{
    if (in.AtEnd())
        return;
    const QStringView field = in.Take(9);
    if (!ColorFromText(field, value))
        qCWarning(lcExercises).noquote() << QStringLiteral("%1: %2 \"%3\" is no colour; it stays $%4")
                                                .arg(QLatin1String(Model), QLatin1String(what), field.toString())
                                                .arg(value, 8, 16, QChar(u'0'));
}

}  // namespace

TEmbeddedHeader ReadEmbeddedHeader(QStringView text, TEmbeddedKind kind, const TEmbeddedHeader& defaults)
{
    TEmbeddedHeader header = defaults;
    TFieldCursor in(text);
    int32_t nameLength = 0;
    Number(in, nameLength, 0, "the font name length");
    // The length just read sets the width: "005Serif012" gives the name "Serif" and then the size
    // 12.
    header.FontName = in.Take(nameLength).toString();
    Number(in, header.FontSize, 0, "the font size");
    Flag(in, header.Bold);
    Colour(in, header.TextColor, "the text colour");
    Flag(in, header.ShowNumber);
    Number(in, header.FirstNumber, defaults.FirstNumber, "the first number");
    Colour(in, header.NumberColor, "the number colour");
    if (kind == TEmbeddedKind::Arranger) {
        Flag(in, header.ShowLines);
        Colour(in, header.LineColor, "the line colour");
        Colour(in, header.BarColor, "the highlight colour");
    } else {
        Number(in, header.NumberWidth, 40, "the number width");
    }
    header.Rest = in.Rest().toString();
    return header;
}

}  // namespace kv
