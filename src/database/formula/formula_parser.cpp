/*
 * Reads a formula's text once, from left to right, into a tree of TODFFormula lists and TODFToken
 * operands for formula_eval.cpp to evaluate. Characters gather in a word until an operator,
 * bracket or comma ends it, and the word then becomes a token that carries the operator written
 * after it. Brackets push and pop frames, and the top frame decides which list receives new
 * tokens. Malformed text raises no error: what does not fit is dropped or read as 0.
 */
#include "database/formula/formula_functions.h"
#include "database/formula/formula_table.h"
#include "database/formula/odf_formula.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace kv {

namespace {

// An operand longer than this is cut: the original's word buffer held 20.
constexpr qsizetype MaxWord = 20;
// Groups nest at most this deep; a function with an argument list takes two.
constexpr int MaxDepth = 50;

// The values are the case numbers of Combine in formula_eval.cpp, and BindsTight there knows "*"
// and "/" as 3 and 4, so neither side can be renumbered alone.
enum TOperatorCode : uint8_t {
    opNone = 0,
    opAdd,
    opSub,
    opMul,
    opDiv,
    opMod,
    opIntDiv,
    opPow,
    opAnd,
    opOr,
    opNot,
    opXor,
    opGreater,
    opLess,
    opEqual,
    opNotEqual,
    opGreaterEqual,
    opLessEqual,
};

// The operator that starts at text[i], with its length; 0 when none.
uint8_t OperatorAt(QStringView text, qsizetype i, int& length)
{
    length = 1;
    // Callers may ask one place past the end, which gives opNone and length 0. "^" has no case
    // here, so it stays inside the word and is taken apart by Operand.
    const char16_t c = i < text.size() ? text[i].unicode() : 0;
    const bool equalNext = i + 1 < text.size() && text[i + 1] == u'=';
    switch (c) {
    case u'+': return opAdd;
    case u'-': return opSub;
    case u'*': return opMul;
    case u'/': return opDiv;
    case u'%': return opMod;
    case u':': return opIntDiv;
    case u'&': return opAnd;
    case u'|': return opOr;
    case u'!': return opNot;
    case u'@': return opXor;
    case u'#': return opNotEqual;
    case u'=': return opEqual;
    case u'<':
        if (equalNext) {
            length = 2;
            return opLessEqual;
        }
        return opLess;
    case u'>':
        if (equalNext) {
            length = 2;
            return opGreaterEqual;
        }
        return opGreater;
    default: length = 0; return opNone;
    }
}

bool IsNumberWord(QStringView word)
{
    for (QChar c : word)
        if (!c.isDigit() && c != u'-' && c != u'.')
            return false;
    return true;
}

// Blanks go unless they stand between double quotes.
QString WithoutBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c != u' ' || quoted)
            out.append(c);
    }
    return out;
}

class TFormulaParser {
public:
    TFormulaParser(TODFFile* table, QStringView text) : table_(table), text_(WithoutBlanks(text)) {}

    std::unique_ptr<TODFFormula> Parse();

private:
    enum TFrameKind { fkGroup, fkList, fkArgument, fkTooDeep };
    // New tokens go into formula, while owner is the token that receives the operator after the
    // closing bracket. Both are plain pointers; they stay valid as lists grow because the tokens
    // themselves are held by unique_ptr.
    struct TFrame {
        TODFFormula* formula;
        TODFToken* owner;
        TFrameKind kind;
        bool ignoring = false;  // after a "," outside an argument list
    };

    TODFFormula& Target();
    void Add(std::unique_ptr<TODFToken> token);
    void EndWord(uint8_t op);
    std::unique_ptr<TODFToken> Operand(QStringView word, uint8_t op) const;
    void OpenGroup();
    void NextArgument();
    void CloseGroup();
    uint8_t OperatorAfterGroup();
    void Push(const TFrame& frame);
    void Pop();

    TODFFile* table_;
    QString text_;
    qsizetype at_ = 0;
    QString word_;
    std::unique_ptr<TODFFormula> root_ = std::make_unique<TODFFormula>();
    TODFFormula discarded_;  // what the language ignores: extra arguments, too deep groups
    std::vector<TFrame> frames_;
    int depth_ = 0;  // frames that count towards the nesting limit
};

void TFormulaParser::Push(const TFrame& frame)
{
    frames_.push_back(frame);
    depth_ += frame.kind != fkTooDeep;
}

void TFormulaParser::Pop()
{
    depth_ -= frames_.back().kind != fkTooDeep;
    frames_.pop_back();
}

TODFFormula& TFormulaParser::Target()
{
    if (frames_.empty())
        return *root_;
    const TFrame& frame = frames_.back();
    return frame.ignoring ? discarded_ : *frame.formula;
}

void TFormulaParser::Add(std::unique_ptr<TODFToken> token)
{
    Target().Add(std::move(token));
}

std::unique_ptr<TODFToken> TFormulaParser::Operand(QStringView word, uint8_t op) const
{
    // A power becomes a group of its own, so it binds tighter than the operators around it: 2*3^2
    // is 2*(3^2) = 18. Inside the group the parts run left to right, so 2^3^2 is (2^3)^2 = 64. The
    // operator after the word goes to the group token.
    if (word.contains(u'^')) {
        auto group = std::make_unique<TODFFormula>();
        for (QStringView part : word.split(u'^'))
            if (!part.isEmpty())
                group->Add(Operand(part, opPow));
        return std::make_unique<TODFToken>(table_, 0, tkNumber, QString(), op, std::move(group));
    }
    if (IsNumberWord(word)) {
        bool ok = false;
        // A word such as 1.2.3 passes as a number by its characters but cannot be converted, and
        // counts as 0.
        const double number = word.toDouble(&ok);
        return std::make_unique<TODFToken>(table_, ok ? number : 0, tkNumber, QString(), op, nullptr);
    }
    const TFormulaField field = ResolveFormulaField(table_, word);
    auto token = std::make_unique<TODFToken>(field.table, field.index, tkField, QString(), op, nullptr);
    token->ttkSlot = field.slot;
    return token;
}

void TFormulaParser::EndWord(uint8_t op)
{
    if (word_.isEmpty())
        return;
    Add(Operand(word_, op));
    word_.clear();
}

void TFormulaParser::OpenGroup()
{
    const uint8_t code = word_.isEmpty() ? uint8_t(tkNumber) : FormulaFunctionCode(word_);
    word_.clear();
    auto token = std::make_unique<TODFToken>(table_, 0, code, QString(), opNone, std::make_unique<TODFFormula>());
    TODFToken* owner = token.get();
    // Inside a group that is too deep, further groups are too deep as well. A list function needs
    // room for its list and its argument frame at once: at depth 49 a plain "(" still fits (50),
    // but LEFT( would need 51.
    const bool tooDeep = (!frames_.empty() && frames_.back().kind == fkTooDeep) ||
        depth_ + (FormulaFunctionTakesList(code) ? 2 : 1) > MaxDepth;
    if (tooDeep) {
        // Counts as a group after an unknown name (0); its contents are read and dropped.
        auto placeholder = std::make_unique<TODFToken>(table_, 0, tkUnknownFunction, QString(), opNone, nullptr);
        TODFToken* standIn = placeholder.get();
        Add(std::move(placeholder));
        discarded_.Add(std::move(token));
        Push({owner->ttkChildExpr.get(), standIn, fkTooDeep});
        return;
    }
    Add(std::move(token));
    Push({owner->ttkChildExpr.get(), owner, FormulaFunctionTakesList(code) ? fkList : fkGroup});
    // The first argument opens at once, so operands land in an argument group and not in the list
    // itself.
    if (frames_.back().kind == fkList)
        NextArgument();
}

// Opens the next argument group of the list at the top of the stack.
void TFormulaParser::NextArgument()
{
    TODFFormula* list = frames_.back().formula;
    auto group =
        std::make_unique<TODFToken>(table_, 0, tkNumber, QString(), opNone, std::make_unique<TODFFormula>());
    TODFToken* owner = group.get();
    list->Add(std::move(group));
    Push({owner->ttkChildExpr.get(), owner, fkArgument});
}

uint8_t TFormulaParser::OperatorAfterGroup()
{
    int length = 0;
    const uint8_t op = OperatorAt(text_, at_ + 1, length);
    // Stops on the operator's last character, as the loop in Parse adds one more: in (A+B)>=C the
    // ")" is at 4, at_ becomes 6 and the next character read is C at 7.
    at_ += length;
    return op;
}

void TFormulaParser::CloseGroup()
{
    if (frames_.empty())
        return;  // a ")" without its "(" closes nothing
    // An argument frame lies on top of its list frame, so one ")" closes both, and the operator
    // goes to the function's token.
    if (frames_.back().kind == fkArgument)
        Pop();
    TODFToken* owner = frames_.back().owner;
    Pop();
    owner->ttkOperator = OperatorAfterGroup();
}

std::unique_ptr<TODFFormula> TFormulaParser::Parse()
{
    bool quoted = false;
    // Runs one step past the end, where c is 0, so that the last word or an unclosed quote still
    // becomes a token.
    for (at_ = 0; at_ <= text_.size(); ++at_) {
        const char16_t c = at_ < text_.size() ? text_[at_].unicode() : 0;
        if (quoted) {
            if (c == u'"' || c == u'\'' || c == 0) {
                quoted = false;
                int length = 0;
                const uint8_t op = OperatorAt(text_, at_ + 1, length);
                at_ += length;
                Add(std::make_unique<TODFToken>(table_, 0, tkText, word_, op, nullptr));
                word_.clear();
            } else if (word_.size() < MaxWord) {
                word_.append(QChar(c));
            }
            continue;
        }
        int length = 0;
        const uint8_t op = c == 0 ? uint8_t(opNone) : OperatorAt(text_, at_, length);
        if (c == 0 || op != opNone) {
            EndWord(op);  // an operator with no operand before it is dropped
            at_ += std::max(length - 1, 0);
        } else if (c == u'"' || c == u'\'') {
            quoted = true;
        } else if (c == u'(') {
            OpenGroup();
        } else if (c == u',') {
            EndWord(opNone);
            // After a comma in a plain group or a single-argument function the rest is dropped, so
            // ABS(A,B) reads just A.
            if (frames_.empty() || frames_.back().kind != fkArgument) {
                if (!frames_.empty())
                    frames_.back().ignoring = true;
            } else {
                Pop();
                NextArgument();
            }
        } else if (c == u')') {
            EndWord(opNone);
            CloseGroup();
        } else if (word_.size() < MaxWord) {
            word_.append(QChar(c));
        }
    }
    // Groups still open need no closing, since their tokens already belong to the tree; their
    // operator stays opNone. Moving root_ out means a parser can be used for one Parse.
    return std::move(root_);
}

}  // namespace

std::unique_ptr<TODFFormula> ParseODFFormula(TODFFile* table, QStringView text)
{
    return TFormulaParser(table, text).Parse();
}

}  // namespace kv
