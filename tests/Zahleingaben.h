// The typed numbers every number field and every dialog's read must agree on, under German, C, French,
// Swedish, Swiss German and Egyptian Arabic rules (French and Swedish group with a no-break space, Swiss
// German with "’", Arabic writes its decimal sign as neither "," nor "."), and how a test types them,
// pastes them and sets them from code.
#pragma once

#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

#include <optional>
#include <vector>

namespace kptest {

struct Zahleingabe {
    QLocale gebiet;
    const char* text;           // UTF-8
    std::optional<double> wert; // none: no number
    const char* gezeigt;        // what the field shows once the user has left it (numbers only)

    QString eingabe() const { return QString::fromUtf8(text); }
    std::string name() const { return (gebiet.name() + QStringLiteral(" \"") + eingabe() + '"').toStdString(); }
};

inline const std::vector<Zahleingabe>& Zahleingaben()
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale c = QLocale::c();
    const QLocale ar(QLocale::Arabic, QLocale::Egypt);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale sv(QLocale::Swedish, QLocale::Sweden);
    const QLocale ch(QLocale::German, QLocale::Switzerland);
    static const std::vector<Zahleingabe> tabelle = {
        {de, "0,16", 0.16, "0,16"},
        {de, "0.16", 0.16, "0,16"},
        {de, "1,5", 1.5, "1,5"},
        {de, "1.5", 1.5, "1,5"},
        {de, " 2,5 ", 2.5, "2,5"},
        {de, "0.950", 0.95, "0,95"},
        {de, "0.500", 0.5, "0,5"},
        {de, "2.000", 2000, "2.000"},
        {de, "1.000,5", 1000.5, "1.000,5"},
        {de, "2,5e2", std::nullopt, nullptr},
        {de, "1,2,3", std::nullopt, nullptr},
        {de, "1,000.5", std::nullopt, nullptr},
        {de, "0.00005", 0.00005, "0,00005"}, // never "5E-05", which no field reads
        {de, "0,00005", 0.00005, "0,00005"},
        {de, "1 000", std::nullopt, nullptr}, // the German group mark is "."
        {de, "1e3", std::nullopt, nullptr},
        {c, "0,16", 0.16, "0.16"},
        {c, "1.5", 1.5, "1.5"},
        {c, "2,000", 2000, "2,000"},
        {c, "2,5e2", std::nullopt, nullptr},
        {c, "0,00005", 0.00005, "0.00005"},
        {c, "1 000", std::nullopt, nullptr},
        {ar, "2.5", 2.5, "2٫5"},
        {ar, "2,5", 2.5, "2٫5"},
        {ar, "2٫5", 2.5, "2٫5"},
        {ar, "0.00005", 0.00005, "0٫00005"},
        // A plain space or either no-break space where the group mark is a no-break space; the field
        // shows the locale's own mark once it is left.
        {fr, "1 000", 1000, "1\u202F000"},
        {fr, "1\u00A0000,5", 1000.5, "1\u202F000,5"},
        {fr, "1\u202F000", 1000, "1\u202F000"},
        {fr, "0.5", 0.5, "0,5"},
        {fr, "0.00005", 0.00005, "0,00005"},
        {fr, "10 00", std::nullopt, nullptr},
        {fr, "1 000.5", std::nullopt, nullptr},
        {sv, "2 000", 2000, "2\u00A0000"},
        {sv, "2\u202F000,25", 2000.25, "2\u00A0000,25"},
        {sv, "0,95", 0.95, "0,95"},
        {sv, "2 00", std::nullopt, nullptr},
        // The keyboard's apostrophe for the Swiss group mark "’".
        {ch, "2'000.5", 2000.5, "2’000.5"},
        {ch, "2’000.5", 2000.5, "2’000.5"},
        {ch, "0,5", 0.5, "0.5"},
        {ch, "0.950", 0.95, "0.950"},
        {ch, "2'00", std::nullopt, nullptr},
        {ch, "1 000", std::nullopt, nullptr},
    };
    return tabelle;
}

// The locale of a test; the German one of every other test comes back however the test ends.
struct Gebietsschema {
    explicit Gebietsschema(const QLocale& l) { QLocale::setDefault(l); }
    ~Gebietsschema() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    Gebietsschema(const Gebietsschema&) = delete;
    Gebietsschema& operator=(const Gebietsschema&) = delete;
};

// Types the text key by key, also characters beyond Latin-1 (QTest::keyClicks drops those).
inline void tippe(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The user leaves the field.
inline void verlasse(QWidget* w)
{
    QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &aus);
}

} // namespace kptest
