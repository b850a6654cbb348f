// The reading of typed numbers: the locale's own form with well-formed groups, then the other decimal
// sign.
#include "platform/core/EingabeZahl.h"

#include "platform/core/VbNum.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kp {

namespace {

// Reads sign, digits and at most one decimal sign `dezimal`; group marks `gruppe` (none when empty) only
// in the integer part and only in well-formed groups. Nothing else may stand in the text.
std::optional<double> lies(const QString& t, const QString& dezimal, const QString& gruppe, const QLocale& loc)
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

    std::string ganz, bruch;
    std::vector<int> gruppen; // digits of each group, when the text groups its integer part
    int laufend = 0;
    bool imBruch = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isDigit() && c.digitValue() >= 0 && c.digitValue() <= 9) {
            (imBruch ? bruch : ganz) += static_cast<char>('0' + c.digitValue());
            ++laufend;
            ++i;
        } else if (!imBruch && !gruppe.isEmpty() && QStringView(t).mid(i).startsWith(gruppe)) {
            gruppen.push_back(laufend);
            laufend = 0;
            i += gruppe.size();
        } else if (!imBruch && QStringView(t).mid(i).startsWith(dezimal)) {
            imBruch = true;
            if (!gruppen.empty())
                gruppen.push_back(laufend);
            laufend = 0;
            i += dezimal.size();
        } else {
            return std::nullopt;
        }
    }
    if (!imBruch && !gruppen.empty())
        gruppen.push_back(laufend);
    if (ganz.empty() && bruch.empty())
        return std::nullopt;
    if (!gruppen.empty()) {
        if (gruppen.front() < 1 || gruppen.front() > 3 || ganz.front() == '0')
            return std::nullopt;
        for (size_t g = 1; g < gruppen.size(); ++g)
            if (gruppen[g] != 3)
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

} // namespace

std::optional<double> EingabeZahl(const QString& text, bool* landesform)
{
    const QLocale loc;
    const QString t = text.trimmed();
    const QString dezimal = loc.decimalPoint();
    std::optional<double> v = lies(t, dezimal, loc.groupSeparator(), loc);
    if (landesform)
        *landesform = v.has_value();
    if (v)
        return v;
    for (const QString& anderes : {QStringLiteral(","), QStringLiteral(".")}) {
        if (anderes != dezimal && t.contains(anderes)) {
            if ((v = lies(t, anderes, QString(), loc)))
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
    return landesform ? text.trimmed() : CStr(*v);
}

} // namespace kp
