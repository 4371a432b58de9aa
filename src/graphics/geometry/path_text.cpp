/*
 * Reads SVG path data into a list of points and writes such a list back as text. The reader makes
 * one pass: Read takes a command letter, One parses its arguments, and each segment ends in Add,
 * which appends the point and updates the current point for the next command. Relative, shorthand,
 * quadratic and arc commands are resolved while reading, so the list holds only absolute moves,
 * lines, cubic curves and closes. Writing therefore needs just four letters, and its numbers are
 * formatted by GeneralFloatText.
 */
#include "graphics/geometry/path_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace kv {

namespace {

bool IsSeparator(QChar c)
{
    return c == u',' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the commands of one path text into points. The current point and
// relative offsets are added at single precision, as the points hold them.
class TPathTextReader {
public:
    TPathTextReader(QStringView text, std::vector<TPathPointEx>& points) : s_(text), out_(points) {}

    bool Read()
    {
        for (;;) {
            SkipSeparators();
            if (i_ >= s_.size())
                return true;
            // Whatever stands here is taken as a command; a stray digit or unknown letter is
            // refused by the default case of One.
            char16_t command = s_[i_++].unicode();
            if (command == u'Z' || command == u'z') {
                Close();
                continue;
            }
            // The body runs before the test, so a command without arguments fails, while "L 1,2
            // 3,4" repeats the command and gives two lines.
            do {
                if (!One(command) || !finite_)
                    return false;
                // Further pairs after a move are lines.
                if (command == u'M')
                    command = u'L';
                else if (command == u'm')
                    command = u'l';
            } while (AtNumber());
        }
    }

private:
    void SkipSeparators()
    {
        while (i_ < s_.size() && IsSeparator(s_[i_]))
            ++i_;
    }

    // Skips separators even when it returns false; Number relies on that to start directly on the
    // sign or first digit.
    bool AtNumber()
    {
        SkipSeparators();
        if (i_ >= s_.size())
            return false;
        const QChar c = s_[i_];
        return IsDigit(c) || c == u'.' || c == u'-' || c == u'+';
    }

    // Collects the characters of one number, then converts them in one go. A leading plus sign is
    // dropped because std::from_chars does not accept one. On failure the position may already
    // have advanced, which is harmless as the whole parse then stops.
    bool Number(float& value)
    {
        if (!AtNumber())
            return false;
        std::string digits;
        const auto take = [&] { digits += char(s_[i_++].unicode()); };
        if (s_[i_] == u'-')
            take();
        else if (s_[i_] == u'+')
            ++i_;
        // Counts digits on both sides of the point, so "5." and ".5" are numbers but "-" and "."
        // are not.
        qsizetype mantissa = 0;
        for (; i_ < s_.size() && IsDigit(s_[i_]); ++mantissa)
            take();
        if (i_ < s_.size() && s_[i_] == u'.') {
            take();
            for (; i_ < s_.size() && IsDigit(s_[i_]); ++mantissa)
                take();
        }
        if (mantissa == 0)
            return false;
        // An "e" belongs to the number only when a digit follows, with or without a sign between
        // them; otherwise it is left to be read as the next command.
        const bool exponent = i_ + 1 < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E') &&
            (IsDigit(s_[i_ + 1]) ||
             ((s_[i_ + 1] == u'-' || s_[i_ + 1] == u'+') && i_ + 2 < s_.size() && IsDigit(s_[i_ + 2])));
        if (exponent) {
            take();
            if (s_[i_] == u'+')
                ++i_;
            else if (s_[i_] == u'-')
                take();
            while (i_ < s_.size() && IsDigit(s_[i_]))
                take();
        }
        double v = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The magnitude is checked while still a double, since converting a value beyond the
        // single range would be undefined: "1e39" fails here.
        if (error != std::errc() || end != digits.data() + digits.size() ||
            !(std::fabs(v) <= std::numeric_limits<float>::max()))
            return false;
        value = float(v);
        return true;
    }

    // Arc flags are single digits that may run into the next number.
    bool Flag(bool& value)
    {
        // Reading one character at a time lets "0110,5" give the flags 0 and 1 and then the number
        // 10.
        SkipSeparators();
        if (i_ >= s_.size() || (s_[i_] != u'0' && s_[i_] != u'1'))
            return false;
        value = s_[i_++] == u'1';
        return true;
    }

    bool Pair(bool relative, QPointF& p)
    {
        float x = 0, y = 0;
        if (!Number(x) || !Number(y))
            return false;
        // The current point changes only in Add, after all pairs of a segment are read, so the
        // three pairs of a relative curve count from the same start.
        p = relative ? QPointF(float(current_.x()) + x, float(current_.y()) + y) : QPointF(x, y);
        return true;
    }

    bool One(char16_t command)
    {
        const bool relative = command >= u'a';
        const char16_t kind = relative ? char16_t(command - (u'a' - u'A')) : command;
        QPointF p, c1, c2;
        float v = 0;
        switch (kind) {
        case u'M':
            if (!Pair(relative, p))
                return false;
            // Remembered for Close, which returns to the start of the latest move.
            start_ = p;
            Add(TPathPointEx::Create(TPathPointKind::MoveTo, p), 0);
            return true;
        case u'L':
            if (!Pair(relative, p))
                return false;
            LineTo(p);
            return true;
        case u'H':
            if (!Number(v))
                return false;
            LineTo(QPointF(relative ? float(current_.x()) + v : v, current_.y()));
            return true;
        case u'V':
            if (!Number(v))
                return false;
            LineTo(QPointF(current_.x(), relative ? float(current_.y()) + v : v));
            return true;
        case u'C':
            if (!Pair(relative, c1) || !Pair(relative, c2) || !Pair(relative, p))
                return false;
            CurveTo(c1, c2, p, u'C');
            return true;
        case u'S':
            if (!Pair(relative, c2) || !Pair(relative, p))
                return false;
            CurveTo(Reflected(u'C'), c2, p, u'C');
            return true;
        case u'Q':
            if (!Pair(relative, c1) || !Pair(relative, p))
                return false;
            QuadTo(c1, p);
            return true;
        case u'T':
            if (!Pair(relative, p))
                return false;
            QuadTo(Reflected(u'Q'), p);
            return true;
        case u'A': return Arc(relative);
        default: return false;
        }
    }

    // The one place that appends points, which keeps current_ and lastCurve_ in step with the
    // list. Once finite_ is false it stays false, and Read gives up after the command that caused
    // it.
    void Add(const TPathPointEx& point, char16_t curve)
    {
        // A relative step or a curve worked out from an arc can leave the
        // single range even when every number of the text is inside it.
        for (const QPointF p : {point.Point, point.CtrPoint1, point.CtrPoint2})
            finite_ = finite_ && std::isfinite(p.x()) && std::isfinite(p.y());
        out_.push_back(point);
        current_ = point.Point;
        lastCurve_ = curve;
    }

    void LineTo(QPointF p) { Add(TPathPointEx::Create(TPathPointKind::LineTo, p), 0); }

    void CurveTo(QPointF c1, QPointF c2, QPointF p, char16_t curve)
    {
        Add(TPathPointEx::CreateCurve(c1, c2, p), curve);
        // Taken from the stored point, so a following S mirrors the control point at the precision
        // the list holds.
        lastControl_ = out_.back().CtrPoint2;
    }

    void QuadTo(QPointF control, QPointF p)
    {
        const QPointF from = current_;
        // The same curve raised to a cubic: each control point lies two thirds of the way from its
        // end to the quadratic one. From (0, 0) to (6, 0) with control (3, 6) they are (2, 4) and
        // (4, 4).
        CurveTo(from + (control - from) * 2 / 3, p + (control - p) * 2 / 3, p, u'Q');
        // Must follow CurveTo, which has just stored the cubic control point; T has to mirror the
        // quadratic one.
        lastControl_ = control;
    }

    // The control point mirrored through the current point when the last
    // segment was a curve of the same family, else the current point.
    QPointF Reflected(char16_t curve) const
    {
        // With the current point at (10, 0) and the last control at (8, 4) the result is (12, -4).
        return lastCurve_ == curve ? current_ * 2 - lastControl_ : current_;
    }

    // Adding start_ also makes it the current point, so a relative command after a close counts
    // from there.
    void Close() { Add(TPathPointEx::Create(TPathPointKind::Close, start_), 0); }

    bool Arc(bool relative)
    {
        float rx = 0, ry = 0, rotation = 0;
        bool large = false, sweep = false;
        QPointF p;
        if (!Number(rx) || !Number(ry) || !Number(rotation) || !Flag(large) || !Flag(sweep) || !Pair(relative, p))
            return false;
        const QPointF from = current_;
        if (from == p)
            return true;  // an arc to its own start draws nothing
        // A zero radius spans no ellipse, and ArcTo divides by both radii.
        if (rx == 0 || ry == 0) {
            LineTo(p);
            return true;
        }
        ArcTo(from, p, std::fabs(double(rx)), std::fabs(double(ry)), rotation, large, sweep);
        return true;
    }

    // The arc as cubic curves of at most a quarter turn each (endpoint to
    // centre form of the SVG arc).
    void ArcTo(QPointF from, QPointF to, double rx, double ry, double rotation, bool large, bool sweep)
    {
        const double phi = rotation * std::numbers::pi / 180;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double hx = (from.x() - to.x()) / 2, hy = (from.y() - to.y()) / 2;
        // Half the chord, turned into the axes of the ellipse.
        const double x1 = cosPhi * hx + sinPhi * hy, y1 = -sinPhi * hx + cosPhi * hy;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Radii too short to span the chord grow by a common factor until they just reach. For a
        // chord of 10 and both radii 3, lambda is 25/9 and the radii become 5.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Two ellipses pass through both ends, and the sign picks the centre that suits the flags.
        // Rounding can push num slightly below zero when the radii only just reach, hence the
        // lower bound before the root.
        const double coef = (large == sweep ? -1 : 1) * std::sqrt(std::max(0.0, num / den));
        const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
        const double theta = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
        // The difference of two atan2 results may run the wrong way round; a full turn is added or
        // taken off below so that its sign agrees with sweep.
        double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta;
        if (sweep && delta < 0)
            delta += 2 * std::numbers::pi;
        else if (!sweep && delta > 0)
            delta -= 2 * std::numbers::pi;

        // The point at angle a on the ellipse, shifted by (dx, dy) along its own axes, then
        // rotated and moved to the centre. The shift places control points along the tangent.
        const auto at = [&](double a, double dx, double dy) {
            const double ex = rx * std::cos(a) + dx, ey = ry * std::sin(a) + dy;
            return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
        };
        // The small subtraction keeps a rounding error from adding a segment: a half circle gives
        // 2, not 3.
        const int segments = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
        const double step = delta / segments;
        // The control arm length for a unit circle, about 0.5523 for a quarter turn; it is
        // negative when step is, which turns the tangents round.
        const double k = 4.0 / 3 * std::tan(step / 4);
        for (int n = 0; n < segments; ++n) {
            const double a0 = theta + n * step, a1 = a0 + step;
            const QPointF c1 = at(a0, -k * rx * std::sin(a0), k * ry * std::cos(a0));
            const QPointF c2 = at(a1, k * rx * std::sin(a1), -k * ry * std::cos(a1));
            // The last curve ends on the given point itself, so rounding in the angles cannot move
            // the end. The 0 stops a following S or T from mirroring an arc's control point.
            CurveTo(c1, c2, n + 1 == segments ? to : at(a1, 0, 0), 0);
        }
    }

    QStringView s_;
    qsizetype i_ = 0;
    // The caller's list, which must outlive the reader.
    std::vector<TPathPointEx>& out_;
    QPointF current_;
    QPointF start_;
    QPointF lastControl_;
    char16_t lastCurve_ = 0;  // 'C' after a cubic curve, 'Q' after a quadratic one
    bool finite_ = true;      // every point so far lies inside the single range
};

void AppendPoint(QString& text, QPointF p)
{
    // The single is widened without rounding to a shorter decimal, so 0.1 is written as
    // 0.100000001490116.
    text += GeneralFloatText(float(p.x()));
    text += u',';
    text += GeneralFloatText(float(p.y()));
    text += u' ';
}

}  // namespace

bool ParsePathText(QStringView text, std::vector<TPathPointEx>& points)
{
    points.clear();
    if (TPathTextReader(text, points).Read())
        return true;
    // The reader appends as it goes, so a failure midway leaves the earlier segments behind.
    points.clear();
    return false;
}

QString PathText(std::span<const TPathPointEx> points)
{
    QString text;
    for (const TPathPointEx& p : points) {
        switch (p.Kind) {
        case TPathPointKind::MoveTo:
            text += u'M';
            AppendPoint(text, p.Point);
            break;
        case TPathPointKind::LineTo:
            text += u'L';
            AppendPoint(text, p.Point);
            break;
        case TPathPointKind::CurveTo:
            text += u'C';
            AppendPoint(text, p.CtrPoint1);
            AppendPoint(text, p.CtrPoint2);
            AppendPoint(text, p.Point);
            break;
        case TPathPointKind::Close: text += u"Z "; break;
        }
    }
    return text;
}

QString GeneralFloatText(double value)
{
    if (std::isnan(value))
        return u"NAN"_qs;
    if (std::isinf(value))
        return value > 0 ? u"INF"_qs : u"-INF"_qs;
    // Covers negative zero too, and keeps zero away from the trimming below, which would leave no
    // digits at all.
    if (value == 0)
        return u"0"_qs;

    // "d.dddddddddddddde±x": 15 significant digits, rounded once.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const bool negative = scientific[0] == '-';
    const size_t e = scientific.find('e');
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    // With the sign already cut off, the point is always the second character.
    digits.erase(1, 1);  // the point
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::stoi(scientific.substr(e + 1));

    std::string text = negative ? "-" : "";
    // Exponents from -5 to 14 are written out in full; outside them 1.5e20 becomes "1.5E20", with
    // no plus sign.
    if (exponent < -5 || exponent > 14) {
        text += digits[0];
        if (digits.size() > 1)
            text += '.' + digits.substr(1);
        text += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        // For 0.00012 the digits are "12" and the exponent is -4, so three zeros go in between.
        text += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        // Digits before the point: 1500 has digits "15" and whole = 4, so two zeros are added;
        // 12.5 has "125" and whole = 2, so it is split after "12".
        const size_t whole = size_t(exponent) + 1;
        if (digits.size() <= whole)
            text += digits + std::string(whole - digits.size(), '0');
        else
            text += digits.substr(0, whole) + '.' + digits.substr(whole);
    }
    return QString::fromLatin1(text);
}

}  // namespace kv
