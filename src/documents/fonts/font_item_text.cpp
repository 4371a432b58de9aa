#include "documents/fonts/font_item.h"

#include "graphics/draw/hex_color.h"

#include <QStringList>
#include <type_traits>
#include <variant>

namespace kv {

namespace {

// The keys of the text form, in the order it writes them after the face
// name. Colours are six hexadecimal digits, red first.
using TFormatField =
    std::variant<int16_t TCharFormat::*, uint8_t TCharFormat::*, uint16_t TCharFormat::*, uint32_t TCharFormat::*>;

// The member pointer also carries the field's type, so one table can hold fields of different
// widths; the flag picks hexadecimal instead of decimal notation.
struct TFormatKey {
    QStringView Name;
    TFormatField Field;
    bool IsColour = false;
};

const TFormatKey FormatKeys[] = {
    {u"Height", &TCharFormat::ftHeight},
    {u"Attr", &TCharFormat::ftAttr},
    {u"Color", &TCharFormat::ftColor, true},
    {u"Shadow", &TCharFormat::ftShadow},
    {u"ShadColor", &TCharFormat::ftShadColor, true},
    {u"Scale", &TCharFormat::ftScale},
    {u"Script", &TCharFormat::ftScript},
    {u"Underline", &TCharFormat::ftUnderline},
    {u"UnderlineColor", &TCharFormat::ftUnderlineColor, true},
    {u"Strikethrough", &TCharFormat::ftStrikethrough},
    {u"StrikeColor", &TCharFormat::ftStrikeColor, true},
};

int64_t ValueOf(const TCharFormat& f, const TFormatKey& key)
{
    // int64_t holds the full range of the four field types, signed and unsigned, so nothing is
    // lost on the way out.
    return std::visit([&](auto field) { return int64_t(f.*field); }, key.Field);
}

// Wraps to the field's width, as a number stored into it does.
void SetValue(TCharFormat& f, const TFormatKey& key, int64_t value)
{
    std::visit(
        [&](auto field) {
            using TValue = std::remove_reference_t<decltype(f.*field)>;
            // The cast takes the type of the member actually held: 300 put into an 8-bit field
            // becomes 44.
            f.*field = TValue(value);
        },
        key.Field);
}

constexpr QStringView FrameStart = u"Font(";
constexpr QStringView FaceKey = u"Fontname";

// The words of the two descriptions.
struct TDescriptionWords {
    // Both word lists below are filled by position, so a word added or moved here must be added or
    // moved in each of them.
    QString Title, FaceName, Size, Regular, Bold, Italic, Underline, Strikethrough, Shadow, NoShadow, Scale,
        Superscript, Subscript;
};

const TDescriptionWords EnglishWords = {
    QStringLiteral("Character format:"), QStringLiteral("     Font name: "), QStringLiteral("; Font size: "),
    QStringLiteral("Regular; "),         QStringLiteral("Bold; "),           QStringLiteral("Italic; "),
    QStringLiteral("Underline; "),       QStringLiteral("Strikethrough"),    QStringLiteral("     Shadow: "),
    QStringLiteral("     No shadow; "),  QStringLiteral("Scale: "),          QStringLiteral("Superscript"),
    QStringLiteral("Subscript"),
};

const TDescriptionWords VietnameseWords = {
    QStringLiteral("Định dạng chữ:"),       QStringLiteral("     Font chữ: "), QStringLiteral("; Cỡ chữ: "),
    QStringLiteral("Bình thường; "),        QStringLiteral("Đậm; "),           QStringLiteral("Nghiêng; "),
    QStringLiteral("Gạch dưới; "),          QStringLiteral("Gạch giữa"),       QStringLiteral("     Đổ bóng: "),
    QStringLiteral("     Không đổ bóng; "), QStringLiteral("Co giãn: "),       QStringLiteral("Chỉ số trên"),
    QStringLiteral("Chỉ số dưới"),
};

QString Describe(const TCharFormat& f, const TDescriptionWords& w)
{
    QString s = QStringLiteral("~B") + w.Title + QStringLiteral("~b\r\n") + w.FaceName + f.ftFaceName.Text() +
        w.Size + QString::number(f.ftHeight) + QStringLiteral(";\r\n     ");
    if (f.ftAttr == 0)
        s += w.Regular;
    if (f.ftAttr & caBold)
        s += w.Bold;
    if (f.ftAttr & caItalic)
        s += w.Italic;
    if (f.ftUnderline != 0)
        s += w.Underline;
    if (f.ftStrikethrough != 0)
        s += w.Strikethrough;
    s += QStringLiteral("; \r\n");
    s += f.ftShadow != 0 ? w.Shadow + QString::number(f.ftShadow) + QStringLiteral("; ") : w.NoShadow;
    s += w.Scale + QString::number(f.ftScale) + QStringLiteral("%; ");
    if (f.ftScript > 0)
        s += w.Superscript;
    else if (f.ftScript < 0)
        s += w.Subscript;
    return s;
}

}  // namespace

// Gives, for instance, Font(Fontname:Arial;Height:12;Attr:0;Color:FF0000;...) with the remaining
// keys in table order.
QString TFontItem::ToText() const
{
    QString s = FrameStart.toString();
    s += FaceKey;
    s += u':';
    s += FAttributes.ftFaceName.Text();
    for (const TFormatKey& key : FormatKeys) {
        const int64_t v = ValueOf(FAttributes, key);
        s += u';';
        s += key.Name;
        s += u':';
        s += key.IsColour ? ColorToHex(TColor(v)) : QString::number(v);
    }
    return s + u')';
}

// Yields an item for whatever text it gets: without the frame the format keeps its defaults, and
// so does each field whose key is absent. Keys may come in any order, and a repeated key
// overwrites the earlier value.
std::unique_ptr<TFontItem> TFontItem::InitFromText(QStringView text)
{
    TCharFormat f;
    if (text.startsWith(FrameStart) && text.endsWith(u')')) {
        // The two checks can't share a character, so the text has at least six and the length here
        // is not negative: "Font()" gives an empty inner part.
        const QStringView inner = text.sliced(FrameStart.size(), text.size() - FrameStart.size() - 1);
        for (QStringView item : inner.split(u';')) {
            const qsizetype colon = item.indexOf(u':');
            // Skips an item with no colon or with nothing before it. The split is at the first
            // colon, so a value may contain more of them.
            if (colon <= 0)
                continue;
            const QStringView name = item.first(colon).trimmed(), value = item.sliced(colon + 1).trimmed();
            if (name == FaceKey) {
                f.ftFaceName.SetText(value);
                continue;
            }
            for (const TFormatKey& key : FormatKeys) {
                if (name != key.Name)
                    continue;
                bool ok = false;
                const int64_t number = key.IsColour ? int64_t(HexToColor(value)) : value.toLongLong(&ok);
                // A number that can't be read stores 0, which differs from leaving the key out:
                // "Height:x" sets the height to 0.
                SetValue(f, key, key.IsColour || ok ? number : 0);
            }
        }
    }
    return std::make_unique<TFontItem>(f);
}

QString TFontItem::Description() const
{
    return Describe(FAttributes, VietnameseWords);
}

QString TFontItem::EnglishDescription() const
{
    return Describe(FAttributes, EnglishWords);
}

}  // namespace kv
