// The run time's number rules: half-even rounding, checked conversions, pattern formatting with the
// locale's separators, the run time's number texts and the plain-"." numbers for SQL text.
#include "platform/core/VbNum.h"

#include "platform/core/EingabeZahl.h"
#include "platform/core/RuntimeError.h"

#include <QLocale>

#include <cfloat>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace kp {

namespace {

const QString kSource = QStringLiteral("VbNum");

// A finite, non-negative number as its significant decimal digits (15 for double, 7 for single, the
// run time's precisions): value = 0.d1d2...dn x 10^pointPos, i.e. pointPos digits stand before the point.
struct Digits {
    std::string d;    // exactly `sig` digits, d[0] != '0' unless the value is 0
    int pointPos = 0; // may be negative or beyond sig
};

Digits toDigits(double absValue, int sig = 15)
{
    Digits r;
    if (absValue == 0.0) {
        r.d = std::string(static_cast<size_t>(sig), '0');
        r.pointPos = 1;
        return r;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, absValue); // d.ddd...e[+-]XX, always "." in "C"-style
    const std::string s(buf);
    const auto e = s.find('e');
    r.d = s.substr(0, 1) + s.substr(2, e - 2);
    r.pointPos = std::stoi(s.substr(e + 1)) + 1;
    return r;
}

// Rounds |x| half away from zero to `decimals` places on its 15-digit decimal text; returns the integer
// digits (no leading zeros, possibly empty) and exactly `decimals` fraction digits.
void roundedParts(double absValue, int decimals, std::string& intDigits, std::string& fracDigits)
{
    const Digits dg = toDigits(absValue);
    // All digits as one string with the point after position `point`.
    std::string all = dg.d;
    int point = dg.pointPos;
    if (point < 0) {
        all.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(all.size()) < point + decimals + 1)
        all.append(static_cast<size_t>(point + decimals + 1 - static_cast<int>(all.size())), '0');
    std::string kept = all.substr(0, static_cast<size_t>(point + decimals));
    if (all[static_cast<size_t>(point + decimals)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9')
            kept[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++kept[static_cast<size_t>(i)];
        else {
            kept.insert(kept.begin(), '1');
            ++point;
        }
    }
    intDigits = kept.substr(0, static_cast<size_t>(point));
    fracDigits = kept.substr(static_cast<size_t>(point));
    const auto nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
}

QString groupDigits(const QString& digits, const QString& groupSep)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += groupSep;
        out += digits[i];
    }
    return out;
}

template <typename T>
T checkedWhole(double x)
{
    if (!std::isfinite(x))
        raise(err::Overflow, kSource);
    const double r = std::nearbyint(x); // the default rounding mode rounds halves to even
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        raise(err::Overflow, kSource);
    return static_cast<T>(r);
}

} // namespace

double Round(double x, int digits)
{
    if (digits < 0)
        raise(err::InvalidCall, kSource);
    if (!std::isfinite(x) || digits > 22)
        return x;
    // Powers of ten up to 1e22 are exact doubles; a table spares the pow call on every rounding.
    static constexpr double kZehnerpotenzen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double p = kZehnerpotenzen[digits];
    const double y = x * p;
    if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) // 2^52: already whole
        return x;
    // The product is rounded; its exact error decides whether a seeming half really is one.
    const double err = std::fma(x, p, -y);
    double r = std::nearbyint(y);
    if (std::fabs(y - std::trunc(y)) == 0.5 && err != 0.0)
        r = err > 0 ? std::ceil(y) : std::floor(y);
    if (r == 0.0)
        return 0.0 * x; // keeps the sign of zero as the input had it
    return r / p;
}

int16_t CInt(double x)
{
    return checkedWhole<int16_t>(x);
}

int32_t CLng(double x)
{
    return checkedWhole<int32_t>(x);
}

float CSng(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > FLT_MAX)
        raise(err::Overflow, kSource);
    return static_cast<float>(x);
}

double Fix(double x)
{
    return std::trunc(x);
}

double Int(double x)
{
    return std::floor(x);
}

QString Format(double x, const QString& pattern)
{
    if (!std::isfinite(x))
        raise(err::Overflow, kSource);
    if (pattern.isEmpty())
        return CStr(x);

    const QLocale loc;
    // Split the pattern into literal text before and after the one numeric block of 0 # . ,
    QString prefix, suffix;
    QString block;
    bool percent = false;
    int state = 0; // 0 before the block, 1 inside, 2 after
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        QString literal;
        if (c == u'\\' && i + 1 < pattern.size()) {
            literal = pattern[++i];
        } else if (c == u'"') {
            const int end = pattern.indexOf(u'"', i + 1);
            literal = pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end;
        } else if (state < 2 && (c == u'0' || c == u'#' || ((c == u'.' || c == u',') && state == 1))) {
            state = 1;
            block += c;
            continue;
        } else if (state < 2 && c == u'.' && i + 1 < pattern.size() && (pattern[i + 1] == u'0' || pattern[i + 1] == u'#')) {
            state = 1; // a pattern such as ".00"
            block += c;
            continue;
        } else {
            if (c == u'%')
                percent = true;
            literal = c;
        }
        if (state == 1)
            state = 2;
        (state == 0 ? prefix : suffix) += literal;
    }
    if (block.isEmpty())
        return prefix + suffix;

    const int dot = block.indexOf(u'.');
    const QString intPat = dot < 0 ? block : block.left(dot);
    const QString fracPat = dot < 0 ? QString() : block.mid(dot + 1).remove(u',').remove(u'.');
    const int intZeros = intPat.count(u'0');
    const bool grouping = intPat.contains(u',');
    const int fracZeros = fracPat.count(u'0');
    const int fracAll = fracPat.size();

    const double v = percent ? x * 100.0 : x;
    std::string intDigits, fracDigits;
    roundedParts(std::fabs(v), fracAll, intDigits, fracDigits);
    while (static_cast<int>(fracDigits.size()) > fracZeros && fracDigits.back() == '0')
        fracDigits.pop_back();
    const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;

    QString intText = QString::fromStdString(intDigits);
    if (intText.size() < intZeros)
        intText = QString(intZeros - intText.size(), u'0') + intText;
    if (grouping)
        intText = groupDigits(intText, loc.groupSeparator());
    QString number = intText;
    if (!fracDigits.empty())
        number += loc.decimalPoint() + QString::fromStdString(fracDigits);
    // A value that rounds to zero shows without a sign ("0,0", not "-0,0").
    if (v < 0 && !isZero)
        number.prepend(u'-');
    return prefix + number + suffix;
}

namespace {

// CStr with `precision` significant digits; the exponent form from 10^precision up and below 1e-4.
QString numberText(double x, int precision)
{
    if (!std::isfinite(x))
        raise(err::Overflow, kSource);
    if (x == 0.0)
        return QStringLiteral("0");
    const QString sep = QLocale().decimalPoint();
    Digits dg = toDigits(std::fabs(x), precision);
    const auto last = dg.d.find_last_not_of('0');
    const std::string sig = dg.d.substr(0, last + 1);
    const int exp10 = dg.pointPos - 1; // value = d.ddd x 10^exp10
    QString text;
    if (exp10 >= -4 && exp10 < precision) {
        std::string intPart, fracPart;
        if (dg.pointPos <= 0) {
            intPart = "0";
            fracPart = std::string(static_cast<size_t>(-dg.pointPos), '0') + sig;
        } else if (dg.pointPos >= static_cast<int>(sig.size())) {
            intPart = sig + std::string(static_cast<size_t>(dg.pointPos) - sig.size(), '0');
        } else {
            intPart = sig.substr(0, static_cast<size_t>(dg.pointPos));
            fracPart = sig.substr(static_cast<size_t>(dg.pointPos));
        }
        text = QString::fromStdString(intPart);
        if (!fracPart.empty())
            text += sep + QString::fromStdString(fracPart);
    } else {
        text = QString(QChar(sig[0]));
        if (sig.size() > 1)
            text += sep + QString::fromStdString(sig.substr(1));
        text += QStringLiteral("E%1%2").arg(QChar(exp10 < 0 ? u'-' : u'+')).arg(std::abs(exp10), 2, 10, QChar(u'0'));
    }
    return x < 0 ? QStringLiteral("-") + text : text;
}

} // namespace

QString CStr(double x)
{
    return numberText(x, 15);
}

QString CStr(float x)
{
    return numberText(x, 7);
}

double Val(const QString& text)
{
    // Blanks, tabs and line feeds do not count anywhere in the text.
    std::string s;
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';

    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool mantissa = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num += s[i++];
        mantissa = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i++];
            mantissa = true;
        }
    }
    if (!mantissa)
        return 0.0;
    if (num.back() == '.')
        num += '0';
    if (num[0] == '.' || ((num[0] == '-' || num[0] == '+') && num[1] == '.'))
        num.insert(num[0] == '.' ? 0 : 1, 1, '0');
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ex += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    const char* first = num.data() + (num[0] == '+' ? 1 : 0);
    double v = 0.0;
    const auto res = std::from_chars(first, num.data() + num.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero; only too large ones are an overflow.
        if (num.find("e-") != std::string::npos)
            return 0.0;
        raise(err::Overflow, kSource);
    }
    return v;
}

double CDbl(const QString& text)
{
    const std::optional<double> v = EingabeZahl(text);
    if (!v)
        raise(err::TypeMismatch, kSource);
    return *v;
}

double SicherCDbl(const QString& text)
{
    return EingabeZahl(text).value_or(0.0);
}

bool IsNumeric(const QString& text)
{
    return EingabeZahl(text).has_value();
}

double CDblProgrammtext(const QString& text)
{
    bool ok = false;
    const double v = SicherCDblProgrammtext(text, &ok);
    if (!ok)
        raise(err::TypeMismatch, kSource);
    return v;
}

double SicherCDblProgrammtext(const QString& text, bool* ok)
{
    bool gut = false;
    double v = QLocale().toDouble(text.trimmed(), &gut);
    gut = gut && std::isfinite(v);
    if (ok)
        *ok = gut;
    return gut ? v : 0.0;
}

QString SqlNumber(double x)
{
    if (!std::isfinite(x))
        raise(err::Overflow, kSource);
    if (x == 0.0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x); // shortest round-trip text, always "."
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

} // namespace kp
