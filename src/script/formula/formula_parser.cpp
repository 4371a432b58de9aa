#include "script/formula/formula_parser.h"

#include "script/formula/formula.h"
#include "script/formula/function_names.h"

#include <charconv>
#include <vector>

namespace kv {
namespace {

// The operators that make a product group inside a run of plain operands.
uint8_t ProductCode(char16_t c)
{
    switch (c) {
    case u'*': return opMultiply;
    case u'/': return opDivide;
    case u'%': return opModulo;
    case u':': return opIntDivide;
    case u'^': return opPower;
    default: return opNone;
    }
}

// Numbers are written in digits, "-" and "." only; "1e3" is a name.
bool IsNumberText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u != u'-' && u != u'.' && (u < u'0' || u > u'9'))
            return false;
    }
    return true;
}

// As far as it is a well-formed decimal number ("1.2.3" reads 1.2); "", "-"
// and a number beyond the range of a double read 0.
double NumberValue(QStringView text)
{
    char digits[MaxOperandLength];
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        digits[i] = char(text[i].unicode());
    double value = 0;
    const auto result = std::from_chars(digits, digits + n, value, std::chars_format::fixed);
    return result.ec == std::errc() ? value : 0;
}

std::unique_ptr<TToken> MakeOperand(QStringView text)
{
    auto token = std::make_unique<TToken>();
    if (IsNumberText(text)) {
        token->ttkType = ttNumber;
        token->ttkValue = NumberValue(text);
    } else {
        token->ttkType = ttName;
        token->ttkString = text.toString();
    }
    return token;
}

// One parse. The chain holds the formulas open from the root down to the
// current one; the argument lists of the calls with arguments that are open
// stand on their own stack, so that ")" knows to close two levels.
class TFormulaParser {
public:
    explicit TFormulaParser(QString text) : text_(std::move(text)), root_(std::make_unique<TFormula>())
    {
        chain_.push_back(root_.get());
    }

    std::unique_ptr<TFormula> Run();

private:
    // Character 0 stands at the end of the text.
    char16_t At(qsizetype i) const { return i < text_.size() ? text_[i].unicode() : char16_t(0); }
    TFormula& Current() const { return *chain_.back(); }
    void Keep(char16_t c)
    {
        if (buffer_.size() < MaxOperandLength)
            buffer_.append(QChar(c));
    }

    uint8_t OperatorAt(qsizetype& i) const;
    void EndOperand(qsizetype& i);
    void EndString(qsizetype& i);
    bool Open(qsizetype i);
    void Close(qsizetype& i);
    void NextArgument(qsizetype i);
    bool HasArguments(qsizetype open) const;
    TFormula& Descend(TToken& token);
    void AddHolder(TFormula& list);

    QString text_;
    QString buffer_;
    bool quoted_ = false;
    std::unique_ptr<TFormula> root_;
    std::vector<TFormula*> chain_;
    std::vector<TFormula*> argumentLists_;
};

std::unique_ptr<TFormula> TFormulaParser::Run()
{
    for (qsizetype i = 0; i <= text_.size(); ++i) {
        const char16_t c = At(i);
        if (quoted_) {
            // A string still open at the end of the text adds no token.
            if (c == u'"')
                EndString(i);
            else if (i < text_.size())
                Keep(c);
            continue;
        }
        switch (c) {
        case 0:
        case u'#':
        case u'&':
        case u'+':
        case u'<':
        case u'=':
        case u'>':
        case u'|':
        case u'~': EndOperand(i); break;
        case u'-':
            // With nothing read yet it is the sign of the operand that follows.
            if (buffer_.isEmpty())
                Keep(c);
            else
                EndOperand(i);
            break;
        case u'"':
            // What the buffer holds already becomes the start of the string.
            quoted_ = true;
            break;
        case u'(':
            if (!Open(i))
                return std::make_unique<TFormula>();
            break;
        case u')': Close(i); break;
        case u',': NextArgument(i); break;
        default: Keep(c);
        }
    }
    return std::move(root_);
}

// ">=" and "<=" take the "=" with them; so "<>" is "<" and a separator.
uint8_t TFormulaParser::OperatorAt(qsizetype& i) const
{
    const char16_t c = At(i);
    if ((c == u'>' || c == u'<') && At(i + 1) == u'=') {
        ++i;
        return c == u'>' ? opGreaterEqual : opLessEqual;
    }
    return OperatorCode(c);
}

void TFormulaParser::EndOperand(qsizetype& i)
{
    if (buffer_.isEmpty())
        return;
    const uint8_t op = OperatorAt(i);
    std::unique_ptr<TToken> token;
    qsizetype start = 0;
    for (qsizetype k = 0; k < buffer_.size(); ++k) {
        const uint8_t product = ProductCode(buffer_[k].unicode());
        if (product == opNone)
            continue;
        if (!token) {
            token = std::make_unique<TToken>();
            token->ttkType = ttNumber;
            token->ttkChildExpr = std::make_unique<TFormula>();
        }
        auto piece = MakeOperand(QStringView(buffer_).sliced(start, k - start));
        piece->ttkOperator = product;
        token->ttkChildExpr->Add(std::move(piece));
        start = k + 1;
    }
    if (token)
        token->ttkChildExpr->Add(MakeOperand(QStringView(buffer_).sliced(start)));
    else
        token = MakeOperand(buffer_);
    token->ttkOperator = op;
    Current().Add(std::move(token));
    // The tokens copied what they took: the buffer keeps its room for the
    // next operand.
    buffer_.truncate(0);
}

// The closing quote: the character after it gives the string's operator and
// is then read again, so that it can end an empty operand or be the sign of
// the next one ("x"-1 is the string x with "-" and the number -1).
void TFormulaParser::EndString(qsizetype& i)
{
    auto token = std::make_unique<TToken>();
    token->ttkType = ttString;
    token->ttkString = buffer_;
    buffer_.clear();
    quoted_ = false;
    qsizetype next = i + 1;
    token->ttkOperator = OperatorAt(next);
    Current().Add(std::move(token));
    i = next - 1;
}

// A call has arguments when something other than blanks follows its "(" at
// its own level; a "(" there is such text.
bool TFormulaParser::HasArguments(qsizetype open) const
{
    for (qsizetype k = open + 1; k < text_.size(); ++k) {
        const char16_t c = text_[k].unicode();
        if (c > u' ')
            return c != u')';
    }
    return false;
}

TFormula& TFormulaParser::Descend(TToken& token)
{
    token.ttkChildExpr = std::make_unique<TFormula>();
    chain_.push_back(token.ttkChildExpr.get());
    return *token.ttkChildExpr;
}

void TFormulaParser::AddHolder(TFormula& list)
{
    auto holder = std::make_unique<TToken>();
    holder->ttkType = ttNumber;
    TToken& held = *holder;
    list.Add(std::move(holder));
    Descend(held);
}

bool TFormulaParser::Open(qsizetype i)
{
    auto token = std::make_unique<TToken>();
    token->ttkType = ttNumber;
    bool arguments = false;
    if (!buffer_.isEmpty()) {
        // The whole buffer names the call, product characters and sign too:
        // "2*(1)" and "-SIN(1)" call user functions of those names.
        arguments = HasArguments(i);
        uint8_t code = GetFunctionCode(buffer_);
        if (code == fnFunc1) {
            if (arguments)
                code = ttUserFunctionArgs;
            token->ttkFieldname = buffer_;
        }
        token->ttkType = code;
        buffer_.clear();
    }
    if (chain_.size() + (arguments ? 2 : 1) > size_t(MaxOpenLevels) + 1)
        return false;
    TToken& opened = *token;
    Current().Add(std::move(token));
    TFormula& list = Descend(opened);
    if (arguments) {
        argumentLists_.push_back(&list);
        AddHolder(list);
    }
    return true;
}

void TFormulaParser::Close(qsizetype& i)
{
    EndOperand(i);
    // A ")" with nothing open to close adds nothing.
    if (chain_.size() == 1)
        return;
    chain_.pop_back();
    if (!argumentLists_.empty() && argumentLists_.back() == chain_.back()) {
        chain_.pop_back();
        argumentLists_.pop_back();
    }
    TToken* closed = Current().Items(Current().Count() - 1);
    const char16_t next = At(i + 1);
    if (i + 1 < text_.size() && next != u')' && next != u',') {
        // The character after ")" is taken as its operator, whatever it is:
        // "(1)2" is 1.
        ++i;
        closed->ttkOperator = OperatorAt(i);
    }
}

void TFormulaParser::NextArgument(qsizetype i)
{
    EndOperand(i);
    // A "," anywhere but in the argument list of a call adds nothing.
    const size_t n = chain_.size();
    if (argumentLists_.empty() || n < 2 || chain_[n - 2] != argumentLists_.back())
        return;
    chain_.pop_back();
    AddHolder(Current());
}

}  // namespace

std::unique_ptr<TFormula> ParseFormula(QStringView text)
{
    return TFormulaParser(RemoveOuterSpaces(text)).Run();
}

std::unique_ptr<TFormula> ParseFormula(const QString& text)
{
    return TFormulaParser(RemoveOuterSpaces(text)).Run();
}

uint8_t OperatorCode(char16_t c)
{
    switch (c) {
    case u'+': return opAdd;
    case u'-': return opSubtract;
    case u'*': return opMultiply;
    case u'/': return opDivide;
    case u'%': return opModulo;
    case u':': return opIntDivide;
    case u'^': return opPower;
    case u'&': return opAnd;
    case u'|': return opOr;
    case u'!': return opNot;
    case u'~': return opXor;
    case u'>': return opGreater;
    case u'<': return opLess;
    case u'=': return opEqual;
    case u'#': return opNotEqual;
    default: return opNone;
    }
}

QString RemoveOuterSpaces(const QString& text)
{
    // Most operands have no such space: they keep their text, shared
    // rather than copied.
    bool quoted = false;
    for (const QChar c : text) {
        quoted ^= c == u'"';
        if (c == u' ' && !quoted)
            return RemoveOuterSpaces(QStringView(text));
    }
    return text;
}

QString RemoveOuterSpaces(QStringView text)
{
    // Written in place: every operand of every script comes through here.
    QString kept(text.size(), Qt::Uninitialized);
    QChar* const start = kept.data();
    QChar* out = start;
    bool quoted = false;
    for (const QChar c : text) {
        quoted ^= c == u'"';
        if (c != u' ' || quoted)
            *out++ = c;
    }
    kept.truncate(out - start);
    return kept;
}

}  // namespace kv
