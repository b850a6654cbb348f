// The reading of typed numbers (the locale's own form with well-formed groups, then the other decimal
// sign) and the writing of a number into a field so that it reads back.
#include "platform/core/EingabeZahl.h"

#include "platform/core/RuntimeError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kp {

namespace {

// The group marks read as the locale's `gruppe`: itself, and what a keyboard types for it.
QStringList gruppenZeichen(const QString& gruppe)
{
    static const QString nbsp(QChar(0x00A0)), schmal(QChar(0x202F)), apostroph(QChar(0x2019));
    if (gruppe == nbsp || gruppe == schmal)
        return {gruppe, nbsp, schmal, QStringLiteral(" ")};
    if (gruppe == apostroph)
        return {gruppe, QStringLiteral("'")};
    if (gruppe.isEmpty())
        return {};
    return {gruppe};
}

// Reads sign, digits and at most one decimal sign `dezimal`; group marks (any of `gruppen`) only in the
// integer part and only in well-formed groups. Nothing else may stand in the text.
std::optional<double> lies(const QString& t, const QString& dezimal, const QStringList& gruppen, const QLocale& loc)
{
    qsizetype i = 0;
    bool negativ = false;
    // The locale's signs first: Arabic ones carry a direction mark before the plain sign.
    for (const auto& [zeichen, minus] : {std::pair{loc.negativeSign(), true}, std::pair{loc.positiveSign(), false},
                                         std::pair{QStringLiteral("-"), true}, std::pair{QStringLiteral("+"), false}}) {
        if (!zeichen.isEmpty() && t.startsWith(zeichen)) {
            i = zeichen.size();
            negativ = minus;
            break;
        }
    }

    auto gruppenzeichen = [&](qsizetype pos) -> qsizetype {
        for (const QString& g : gruppen)
            if (QStringView(t).mid(pos).startsWith(g))
                return g.size();
        return 0;
    };

    std::string ganz, bruch;
    std::vector<int> laengen; // digits of each group, when the text groups its integer part
    int laufend = 0;
    bool imBruch = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isDigit() && c.digitValue() >= 0 && c.digitValue() <= 9) {
            (imBruch ? bruch : ganz) += static_cast<char>('0' + c.digitValue());
            ++laufend;
            ++i;
        } else if (const qsizetype g = imBruch ? 0 : gruppenzeichen(i); g > 0) {
            laengen.push_back(laufend);
            laufend = 0;
            i += g;
        } else if (!imBruch && QStringView(t).mid(i).startsWith(dezimal)) {
            imBruch = true;
            if (!laengen.empty())
                laengen.push_back(laufend);
            laufend = 0;
            i += dezimal.size();
        } else {
            return std::nullopt;
        }
    }
    if (!imBruch && !laengen.empty())
        laengen.push_back(laufend);
    if (ganz.empty() && bruch.empty())
        return std::nullopt;
    if (!laengen.empty()) {
        if (laengen.front() < 1 || laengen.front() > 3 || ganz.front() == '0')
            return std::nullopt;
        for (size_t g = 1; g < laengen.size(); ++g)
            if (laengen[g] != 3)
                return std::nullopt;
    }

    std::string zahl = (ganz.empty() ? std::string("0") : ganz) + (bruch.empty() ? std::string() : "." + bruch);
    if (negativ)
        zahl.insert(zahl.begin(), '-');
    double v = 0.0;
    const auto [ende, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), v);
    if (ec != std::errc() || ende != zahl.data() + zahl.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

template <class T>
QString feldText(T x)
{
    if (!std::isfinite(x))
        raise(err::Overflow, QStringLiteral("EingabeText"));
    if (x == 0)
        return QStringLiteral("0"); // also for -0
    // The shortest digits that read back, as the scientific form gives them, spelt out without the
    // exponent. The fixed form of to_chars would spell out the exact binary value of a large number
    // instead: 1e300 as 1000000000000000052504760255204420...
    char buf[64];
    const auto [ende, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc())
        raise(err::Overflow, QStringLiteral("EingabeText"));
    const std::string_view s(buf, static_cast<size_t>(ende - buf));
    const size_t e = s.find('e');
    const bool negativ = s.front() == '-';
    std::string ziffern;
    for (const char c : s.substr(negativ ? 1 : 0, e - (negativ ? 1 : 0)))
        if (c != '.')
            ziffern += c;
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    const int punkt = exponent + 1; // digits before the decimal sign
    std::string ganz, bruch;
    if (punkt <= 0) {
        ganz = "0";
        bruch = std::string(static_cast<size_t>(-punkt), '0') + ziffern;
    } else if (punkt >= static_cast<int>(ziffern.size())) {
        ganz = ziffern + std::string(static_cast<size_t>(punkt) - ziffern.size(), '0');
    } else {
        ganz = ziffern.substr(0, static_cast<size_t>(punkt));
        bruch = ziffern.substr(static_cast<size_t>(punkt));
    }
    QString t = QString::fromLatin1(negativ ? "-" : "") + QString::fromLatin1(ganz);
    if (!bruch.empty())
        t += QLocale().decimalPoint() + QString::fromLatin1(bruch);
    return t;
}

} // namespace

std::optional<double> EingabeZahl(const QString& text, bool* landesform)
{
    const QLocale loc;
    const QString t = text.trimmed();
    const QString dezimal = loc.decimalPoint();
    std::optional<double> v = lies(t, dezimal, gruppenZeichen(loc.groupSeparator()), loc);
    if (landesform)
        *landesform = v.has_value();
    if (v)
        return v;
    for (const QString& anderes : {QStringLiteral(","), QStringLiteral(".")}) {
        if (anderes != dezimal && t.contains(anderes)) {
            if ((v = lies(t, anderes, {}, loc)))
                return v;
        }
    }
    return std::nullopt;
}

QString EingabeAnzeige(const QString& text)
{
    bool landesform = false;
    const std::optional<double> v = EingabeZahl(text, &landesform);
    if (!v)
        return text;
    if (!landesform)
        return EingabeText(*v);
    // Read in the locale's form, the text holds nothing but sign, digits, decimal sign and group marks.
    QString t = text.trimmed();
    const QString gruppe = QLocale().groupSeparator();
    for (const QString& g : gruppenZeichen(gruppe))
        if (g != gruppe)
            t.replace(g, gruppe);
    return t;
}

QString EingabeText(double x)
{
    return feldText(x);
}

QString EingabeText(float x)
{
    return feldText(x);
}

} // namespace kp
