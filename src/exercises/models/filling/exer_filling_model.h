#pragma once

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/filling/filling_blanks.h"

namespace kv {

class TDibFont;

// The fill-in exercise: running prose with blanks between "#" signs, which
// the model typesets itself into the picture of a complex exercise, strip
// by strip, wrapping words at the region's width, with an item on every
// blank (two for the repair style). Marks in the text: "~" around a label
// in the column left of the text, "`" around a title, "[" "]" bold in the
// title colour, "(" ")" in the bold colour, "{" "}" underlined, "_"
// slanted on and off, "|" hangs the rest of the paragraph at the left
// edge, a tab moves 48 units on. Checking, hints and drawing are the
// complex exercise's.
//
// The style is set before the text; the first draw lays the text out.
class TExerFillingModel : public TExerComplexModel {
public:
    explicit TExerFillingModel(const QRectF& region);
    ~TExerFillingModel() override;

    // Rebuilds the items from the blanks, back to doing with no hints
    // taken; laid out at the next draw.
    void SetDataText(QStringView text);
    const QString& Text() const { return FText; }
    TExerciseFillingType FillingStyle() const { return FStyle; }
    // Options follow: none for typed answers, ticks, options, three states.
    void SetStyle(TExerciseFillingType value);
    // What hosts set: only the option style changes the options.
    void SetExerciseStyle(uint8_t value);
    // The typed text of every one-line answer, each ended by CR LF; and
    // back, line by line to the items of their index.
    QString GetEditContents() const;
    void SetEditContents(const QString& text);

    int32_t LineHeight() const { return FLineHeight; }
    int32_t Indent() const { return FIndent; }
    int32_t MinimumLineHeight = 0;
    float LineMultiply = 1.0f;
    TColor LabelColor = 0x00FFA100;
    TColor TitleColor = 0x00162292;
    TColor BoldColor = 0x009C5E22;
    QString IndentFontname = QStringLiteral("Arial");
    QString TitleFontname = QStringLiteral("Arial");
    // Labels stand in a column of their own.
    bool EnableIndent = true;

    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override;
    int32_t GetExerciseWidth() const override;
    void UpdateControl() override;

protected:
    void FontChanged() override;
    // A hidden model frees its picture; the first draw once shown lays the
    // text out again.
    void VisibleChanged() override;

private:
    friend class TFillingTypesetter;
    // The fonts of the text: normal, title, label, square brackets,
    // slanted, curly brackets.
    void SelectFont(TDibCanvas& canvas, int kind) const;
    void MeasureLines(TDibCanvas& canvas);
    float AlternativesWidth(TDibCanvas& canvas, QStringView blank) const;
    int32_t BlankWidth(TDibCanvas& canvas, QStringView blank) const;
    int32_t LabelWidth(TDibCanvas& canvas) const;
    int32_t MaxBlankWidth(TDibCanvas& canvas) const;
    // The bold label and title bitmap fonts from the shared font manager,
    // at the canvas's scale; none where the manager has no such font.
    void CreateFonts();
    void ReleaseFonts();
    // The height of the tick picture (option picture in the option style).
    QSizeF BoxSize() const;
    // Renders the text into the picture and places the items
    // (exer_filling_layout.cpp).
    void Layout();

    TExerciseFillingType FStyle = TExerciseFillingType::efsNormal;
    QString FText;
    int32_t FLineHeight = 18;
    int32_t FIndent = 50;
    float FBaseline = 0;
    int32_t FMaxWidth = 0;
    std::shared_ptr<TDibFont> FLabelDibFont;
    std::shared_ptr<TDibFont> FTitleDibFont;
};

}  // namespace kv
