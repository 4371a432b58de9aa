#pragma once

#include "documents/fonts/char_format.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TByteWriter;

// One entry of a document's font table: the character format that the
// characters of its font id are drawn in, with the face, size and colour it
// was stored with (what the host's font event may later change in the
// format is kept here as it came).
class TFontItem {
public:
    explicit TFontItem(const TCharFormat& format);
    // The text form: "Font(Fontname:…;Height:…;…)". Starts from an all-zero
    // format; a text not in that frame leaves it so, a number that is not one
    // reads as 0 and an unknown key is skipped.
    static std::unique_ptr<TFontItem> InitFromText(QStringView text);

    const TCharFormat& Format() const { return FAttributes; }
    void Write(TByteWriter& out) const;
    QString ToText() const;
    // What the format is, in Vietnamese and in English, with the text
    // canvas's bold marks around the title.
    QString Description() const;
    QString EnglishDescription() const;

    bool CompareWithAttr(const TCharFormat& format) const { return SameCharFormat(FAttributes, format); }
    // Takes the whole format; without a shadow the shadow colour goes back
    // to silver.
    void ResetFont(const TCharFormat& format);
    TColor Color() const { return FAttributes.ftColor; }
    void SetColor(TColor value) { FAttributes.ftColor = value; }

    int32_t EmSize() const { return FEmSize; }
    QString EmFontname() const { return FEmFontname.Text(); }
    const TFaceName& EmFace() const { return FEmFontname; }
    TColor EmColor() const { return FEmColor; }

private:
    TCharFormat FAttributes;
    int32_t FEmSize = 0;
    TFaceName FEmFontname;
    TColor FEmColor = 0;
};

}  // namespace kv
