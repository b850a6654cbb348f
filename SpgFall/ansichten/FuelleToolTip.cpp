// The info grid for the element under the mouse: one label set per element kind, then its values, by
// the plan's result state. Model only: nothing here reads the database.
#include "SpgFall/ansichten/modToolTipModul.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"
#include "shared/modVkt.h"

#include <QLocale>

namespace {

const QString kUndefiniert = QStringLiteral("< undefiniert >");

QString R(long id, const char* standard)
{
    return GibResourceString(id, QString::fromUtf8(standard));
}

// Labels of one set: row 0, then rows 1..5 of columns 0 and 2. A null entry is not written.
struct Labels {
    QString kopf;
    std::array<QString, 5> links;
    std::array<QString, 5> rechts;
    bool mitLinks = true;
    bool mitRechts = true;
};

QString leer()
{
    return QStringLiteral("");
}

void Beschrifte(kp::Grid& g, const Labels& l)
{
    g.setTextMatrix(0, 0, l.kopf);
    g.setTextMatrix(0, 2, R(6, "Status:"));
    for (int r = 1; r <= 5; ++r) {
        if (l.mitLinks && !l.links[size_t(r - 1)].isNull())
            g.setTextMatrix(r, 0, l.links[size_t(r - 1)]);
        if (l.mitRechts && !l.rechts[size_t(r - 1)].isNull())
            g.setTextMatrix(r, 2, l.rechts[size_t(r - 1)]);
    }
}

Labels alleLeer(const QString& kopf)
{
    Labels l;
    l.kopf = kopf;
    for (auto& s : l.links)
        s = leer();
    for (auto& s : l.rechts)
        s = leer();
    return l;
}

InfoWert schwarz(const QString& t)
{
    return {t, kInfoSchwarz};
}

InfoWert blau(const QString& t)
{
    return {t, kInfoBlau};
}

// The prefixed value only when above 0.
QString positivPraefix(double v, const QString& einheit)
{
    return v > 0.0 ? PrefixText(v, einheit) : QString();
}

// The number a power text begins with is not 0.
bool fuehrendeZahlNichtNull(const QString& text)
{
    const QString zahl = text.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double v = QLocale().toDouble(zahl, &ok);
    return ok && v != 0.0;
}

QString ZweigName(const ToolTipKontext& k, INetzObjekt& o)
{
    return GibObjektName(*k.netz, o.ZweigID());
}

void Netz(kp::Grid& g, INetzObjekt& o, const ToolTipKontext& k)
{
    clsNetz& netz = *k.netz;
    const QString system = netz.NetzSystem();
    const bool tn = system == QLatin1String("TN");
    Labels l;
    l.kopf = R(5, "Name:");
    l.links = {QStringLiteral("Nennspannung:"), QStringLiteral("Betriebsspg.:"), QStringLiteral("zul. Spgfall:"),
               QStringLiteral("Netztyp:"), tn ? leer() : QString()};
    if (tn)
        l.rechts = {QStringLiteral("Kurzschl.-Leist:"), QStringLiteral("Nennspg (nieders.):"),
                    QStringLiteral("Nennleistung:"), QStringLiteral("rel. Kurzschlussspg:"),
                    QStringLiteral("Leerlaufverluste:")};
    else
        l.rechts = {QStringLiteral("Erdleiterwiderstand:"), leer(), leer(), leer(), leer()};
    Beschrifte(g, l);
    FuelleNameStatus(g, o.Name(), o.Status());
    QString sys;
    double SkQ = 0, Ur = 0, Sr = 0, uk = 0, Pk = 0, RA = 0;
    netz.Get_Kurzschluss(sys, SkQ, Ur, Sr, uk, Pk, RA);
    InfoWerte w;
    w[0] = schwarz(kp::CStr(netz.Un()) + QStringLiteral(" V"));
    w[1] = schwarz(kp::CStr(netz.Ub()) + QStringLiteral(" V"));
    w[2] = schwarz(kp::CStr(netz.U_zul()) + QStringLiteral(" %"));
    w[3] = schwarz(system);
    if (tn) {
        w[5] = schwarz(kp::CStr(SkQ) + QStringLiteral(" MVA"));
        w[6] = schwarz(kp::CStr(Ur) + QStringLiteral(" V"));
        w[7] = schwarz(kp::CStr(Sr) + QStringLiteral(" kVA"));
        w[8] = schwarz(kp::CStr(uk) + QStringLiteral(" %"));
        w[9] = schwarz(kp::CStr(Pk) + QStringLiteral(" kW"));
    } else {
        w[5] = schwarz(kp::CStr(RA) + QStringLiteral(" Ohm"));
    }
    FuelleGridInfo(g, w);
}

void Knoten(kp::Grid& g, const NetzObjekt& o, const udtToolTip& rec, const ToolTipKontext& k)
{
    auto kn = objektAls<clsVerteilung>(o);
    int32_t lngIN = -1, lngKlemme = -1;
    kn->Get_ConnectionIN(lngIN, lngKlemme);
    FuelleNameStatus(g, kn->Name(), kn->Status());
    const QString system = k.netz->NetzSystem();
    if (lngIN == 1) {
        // The node on the supply shows its name and status only.
        LoescheBeschriftung(g);
        return;
    }
    int16_t intPEN = -1;
    LeiterFlags L{};
    kn->Get_Verschaltung(intPEN, L, rec.lngZusatz);
    const QString leiter = LeiterText(intPEN, L);
    const QString kopf = QStringLiteral("Knoten:");
    const QString anschluss = R(25, "Anschluss:");
    InfoWerte w;
    w[1] = schwarz(leiter);
    if (k.intErgebnisStatus == ergebnis::Berechnet) {
        Labels l;
        l.kopf = kopf;
        l.links = {leer(), anschluss, R(15, "Spannung U:"), R(16, "Strom I:"), QString()};
        l.rechts = {leer(), leer(), R(17, "Leistung P:"), R(18, "Leistung Q:"), QString()};
        Beschrifte(g, l);
        w[2] = blau(SpannungText(*kn));
        w[3] = blau(StromText(*kn));
        w[7] = blau(LeistungPText(*kn));
        w[8] = blau(LeistungQText(*kn));
    } else if (k.intErgebnisStatus == ergebnis::Geprueft) {
        const bool tn = system == QLatin1String("TN");
        const bool tt = system == QLatin1String("TT");
        if (tn || tt) {
            Labels l;
            l.kopf = kopf;
            l.links = {leer(), anschluss, R(22, "Strombegrenzung:"), R(23, "Spannungsfall:"), R(26, "Grenzwert:")};
            if (k.blnGewerbebau && tn)
                l.rechts = {leer(), leer(), QStringLiteral("Kurzschluss 1-pol:"), QStringLiteral("Kurzschluss 2-pol:"),
                            QStringLiteral("Abschaltzeit:")};
            else if (k.blnGewerbebau && tt)
                l.rechts = {leer(), leer(), leer(), leer(), QStringLiteral("Auslösestrom:")};
            else
                l.rechts = {leer(), leer(), leer(), leer(), leer()};
            Beschrifte(g, l);
        }
        double grenz = 0, sf = 0;
        bool valid = false;
        kn->Get_Spannungsfall(grenz, sf, valid);
        double begrenzung = 0;
        kn->Get_Strombegrenzung(begrenzung);
        double ik1 = 0, ik2 = 0;
        kn->Get_Kurzschlussstrom(ik1, ik2);
        double zeit = 0;
        kn->Get_Abschaltzeit(zeit);
        const double ia = kn->Ausloesestrom_min();
        w[2] = blau(positivPraefix(begrenzung, QStringLiteral("A")));
        if (valid && begrenzung > 0.0) {
            w[3] = blau(kp::Format(sf, QStringLiteral("0.00")) + QStringLiteral(" %"));
            w[4] = blau(kp::Format(grenz, QStringLiteral("0.0")) + QStringLiteral(" %"));
        }
        if (k.blnGewerbebau && tn) {
            w[7] = blau(positivPraefix(ik1, QStringLiteral("A")));
            w[8] = blau(positivPraefix(ik2, QStringLiteral("A")));
            w[9] = blau(positivPraefix(zeit, QStringLiteral("s")));
        } else if (k.blnGewerbebau && tt) {
            w[9] = blau(positivPraefix(ia, QStringLiteral("A")));
        }
    } else {
        Labels l = alleLeer(kopf);
        l.links[1] = anschluss;
        Beschrifte(g, l);
    }
    FuelleGridInfo(g, w);
}

void Verbraucher(kp::Grid& g, const NetzObjekt& o, const ToolTipKontext& k)
{
    auto v = objektAls<clsVerbraucher>(o);
    const QString titel = v->Get_Titel();
    Labels l = alleLeer(QStringLiteral("Bezeichnung:"));
    l.links[2] = R(21, "Anzahl:");
    Beschrifte(g, l);
    FuelleNameStatus(g, v->Name(), v->Status());
    int16_t intPEN = -1;
    LeiterFlags L{};
    v->Get_Verschaltung(intPEN, L, 1);
    const auto paar = [&](int zeile, int haelfte, const QString& label, const QString& wert, long farbe) {
        SchreibeWertepaar(g, zeile, haelfte, label, wert, farbe);
    };
    paar(1, 1, QStringLiteral("Verbrauchertyp:"), titel, kInfoSchwarz);
    paar(2, 1, QStringLiteral("Anschluss:"), LeiterText(intPEN, L), kInfoSchwarz);
    paar(3, 1, QStringLiteral("Anzahl:"), QString::number(v->Get_Anzahl()) + QLatin1Char(' '), kInfoSchwarz);
    const bool ergebnis = k.intErgebnisStatus == ergebnis::Berechnet;
    if (ergebnis) {
        const QString p = LeistungPText(*v);
        const QString q = LeistungQText(*v);
        if (fuehrendeZahlNichtNull(p))
            paar(4, 1, QStringLiteral("Leistung P:"), p, kInfoBlau);
        else
            paar(4, 1, QString(), QString(), kInfoBlau);
        if (fuehrendeZahlNichtNull(q))
            paar(5, 1, QStringLiteral("Leistung Q:"), q, kInfoBlau);
        else
            paar(5, 1, QString(), QString(), kInfoBlau);
    } else {
        if (v->Get_PNenn() != 0.0)
            paar(4, 1, QStringLiteral("Leistung P:"), PrefixText(v->Get_PNenn(), QStringLiteral("W")), kInfoSchwarz);
        else
            paar(4, 1, QString(), QString(), kInfoSchwarz);
        if (v->Get_QNenn() != 0.0)
            paar(5, 1, QStringLiteral("Leistung Q:"), PrefixText(v->Get_QNenn(), QStringLiteral("var")), kInfoSchwarz);
        else if (v->Get_Cos() != 0.0)
            paar(5, 1, QStringLiteral("Leistungsfaktor:"), kp::CStr(v->Get_Cos()) + QLatin1Char(' '), kInfoSchwarz);
        else
            paar(5, 1, QString(), QString(), kInfoSchwarz);
    }
    if (!v->Get_Anforderung().trimmed().isEmpty()) {
        paar(4, 1, QStringLiteral("Anfroderungskl.:"), v->Get_Anforderung(), kInfoSchwarz);
        paar(5, 1, QStringLiteral("Schutzpegel.:"), kp::CStr(v->Get_Schutzpegel()) + QStringLiteral(" kV"),
             kInfoSchwarz);
    }
    const long ergebnisFarbe = ergebnis ? kInfoBlau : kInfoSchwarz;
    if (k.blnGewerbebau) {
        paar(1, 2, QStringLiteral("Ein:"), v->Get_An() ? QStringLiteral("ja") : QStringLiteral("nein"), kInfoSchwarz);
        if (v->Get_Anlauf()) {
            paar(2, 2, QStringLiteral("Anlauf:"), QStringLiteral("ja"), kInfoSchwarz);
            paar(3, 2, QStringLiteral("Stromverhältnis:"), kp::CStr(v->Get_AnlaufStrom()) + QLatin1Char(' '),
                 ergebnisFarbe);
            paar(4, 2, QStringLiteral("Leistungsfaktor:"), kp::CStr(v->Get_AnlaufCos()) + QLatin1Char(' '),
                 ergebnisFarbe);
        } else {
            for (int r = 2; r <= 4; ++r)
                paar(r, 2, QString(), QString(), kInfoSchwarz);
        }
    }
    if (!ergebnis) {
        // Asked on every mouse move: a current that cannot be computed (a power factor above 1, a plan
        // voltage of 0 or below) is shown as such, never as a message box.
        double I = 0.0;
        QString fehler;
        const bool berechnet = v->BemessungsstromOhneMeldung(I, fehler) && I >= 0.0;
        paar(5, 2, QStringLiteral("Verbraucherstrom:"),
             berechnet ? kp::Format(I * v->Get_Anzahl(), QStringLiteral("0.0")) + QStringLiteral(" A") : kUndefiniert,
             kInfoSchwarz);
    }
}

void Leitung(kp::Grid& g, const NetzObjekt& o, const ToolTipKontext& k)
{
    auto c = objektAls<clsLeitung>(o);
    QString bez, quer;
    double L = 0;
    int32_t anzahl = 0;
    c->Get_LeitungBez(bez, quer, L, anzahl);
    double Rw = 0, X = 0, R0 = 0, X0 = 0;
    c->Get_Parameter(Rw, X, R0, X0);
    QString va;
    int32_t temp = 0, kreise = 0, anordnung = 0;
    double izul = -1;
    c->Get_Parameter2(va, temp, kreise, anordnung, izul);
    const QString ref = va.isEmpty() ? QString()
                                     : va + QStringLiteral(" / ") + QString::number(kreise) + QStringLiteral(" / ") +
                                           QString::number(temp) + QStringLiteral(" °C");
    const QString strom = izul == -1.0 ? QString() : PrefixText(izul, QStringLiteral("A"));
    Labels l;
    l.kopf = QStringLiteral("Zweig:");
    l.links = {QStringLiteral("Element:"), R(10, "Bauart:"), QStringLiteral("Anzahl:"), R(7, "Querschnitt:"),
               R(8, "Länge:")};
    l.rechts = {leer(), QStringLiteral("R:"), QStringLiteral("X:"), QStringLiteral("Strombelastbarkeit:"),
                QStringLiteral("Referenzverlegeart:")};
    Beschrifte(g, l);
    FuelleNameStatus(g, ZweigName(k, *c), c->Status());
    InfoWerte w;
    // Shown as the list and the printed tables show it: a judged cable of 0 m too.
    if (!c->OhneDaten() && !bez.isEmpty()) {
        w[0] = schwarz(c->Name());
        w[1] = schwarz(bez);
        w[2] = schwarz(QString::number(anzahl) + QLatin1Char(' '));
        w[3] = schwarz(quer + QStringLiteral(" mm²"));
        w[4] = schwarz(kp::Format(L, QStringLiteral("0.0")) + QStringLiteral(" m"));
        w[6] = schwarz(kp::Format(Rw, QStringLiteral("0.000")) + QStringLiteral(" Ohm"));
        w[7] = schwarz(kp::Format(X, QStringLiteral("0.000")) + QStringLiteral(" Ohm"));
        w[8] = schwarz(strom);
        w[9] = schwarz(ref);
    } else {
        w[1] = schwarz(kUndefiniert);
    }
    FuelleGridInfo(g, w);
}

Labels ZweigLabels(const std::array<QString, 5>& links)
{
    Labels l = alleLeer(QStringLiteral("Zweig:"));
    l.links = links;
    return l;
}

void Zaehler(kp::Grid& g, const NetzObjekt& o, const ToolTipKontext& k)
{
    auto z = objektAls<clsZaehler>(o);
    int16_t typ = -1;
    z->Get_Parameter(typ);
    Beschrifte(g, ZweigLabels({QStringLiteral("Element:"), R(19, "Typ:"), leer(), leer(), leer()}));
    FuelleNameStatus(g, ZweigName(k, *z), z->Status());
    InfoWerte w;
    if (typ == -1) {
        w[1] = schwarz(kUndefiniert);
    } else {
        w[0] = schwarz(z->Name());
        w[1] = schwarz(typ == 0 ? QStringLiteral("EVU-Zähler") : typ == 1 ? QStringLiteral("Zwischenzähler") : z->Name());
    }
    FuelleGridInfo(g, w);
}

void Sicherung(kp::Grid& g, const NetzObjekt& o, const ToolTipKontext& k, bool mitBauform)
{
    auto s = objektAls<clsSicherung>(o);
    int32_t id = 0;
    double in = 0;
    QString bez, bauform;
    s->Get_Parameter(id, in, bez, bauform);
    if (mitBauform)
        Beschrifte(g, ZweigLabels({QStringLiteral("Element:"), QStringLiteral("Bauform:"), QStringLiteral("Typ:"),
                                   leer(), leer()}));
    else
        Beschrifte(g, ZweigLabels({QStringLiteral("Element:"), R(19, "Typ:"), leer(), leer(), leer()}));
    FuelleNameStatus(g, ZweigName(k, *s), s->Status());
    InfoWerte w;
    if (id == -1) {
        w[mitBauform ? 0 : 1] = schwarz(kUndefiniert);
    } else if (mitBauform) {
        w[0] = schwarz(s->Name());
        w[1] = schwarz(bauform);
        w[2] = schwarz(bez);
    } else {
        w[0] = schwarz(s->Name());
        w[1] = schwarz(bez);
    }
    FuelleGridInfo(g, w);
}

void Motorschutz(kp::Grid& g, const NetzObjekt& o, const ToolTipKontext& k)
{
    auto m = objektAls<clsMotorschutz>(o);
    QString klasse;
    float mn = 0, mx = 0, wert = 0;
    m->Get_Parameter(klasse, mn, mx, wert);
    Beschrifte(g, ZweigLabels({QStringLiteral("Element:"), R(11, "Klasse:"), R(12, "Bereich min:"),
                               R(13, "Bereich max:"), R(14, "Einstellwert:")}));
    FuelleNameStatus(g, ZweigName(k, *m), m->Status());
    InfoWerte w;
    if (klasse.isEmpty()) {
        w[1] = schwarz(kUndefiniert);
    } else {
        w[0] = schwarz(m->Name());
        w[1] = schwarz(klasse + QLatin1Char(' '));
        w[2] = schwarz(PrefixText(mn, QStringLiteral("A")));
        w[3] = schwarz(PrefixText(mx, QStringLiteral("A")));
        w[4] = schwarz(PrefixText(wert, QStringLiteral("A")));
    }
    FuelleGridInfo(g, w);
}

} // namespace

void FuelleToolTip(kp::Grid& grd, const udtToolTip& rec, const ToolTipKontext& k)
{
    FuelleGridInfo(grd, InfoWerte{});
    if (grd.isHidden())
        return;
    if (!k.netz)
        kp::raise(kp::err::NoObject, QStringLiteral("modToolTipModul"));
    const NetzObjekt& o = rec.oObjekt;
    switch (rec.lngClassID) {
    case klasse::Netzeinspeisung: Netz(grd, *o, k); break;
    case klasse::Verteilung: Knoten(grd, o, rec, k); break;
    case klasse::Verbraucher: Verbraucher(grd, o, k); break;
    case klasse::Leitung: Leitung(grd, o, k); break;
    case klasse::Zweig: {
        // The branch shows its first cable; a branch without one (or an unknown ID) is not looked up,
        // so no warning box comes up on every mouse move.
        const int32_t id = objektAls<clsZweig>(o)->FindClassID(*k.netz, klasse::Leitung);
        if (id <= 0)
            return;
        Leitung(grd, k.netz->GetObjectByID(id), k);
        break;
    }
    case klasse::Zaehler: Zaehler(grd, o, k); break;
    case klasse::Hausanschlusskasten: case klasse::Sicherung: case klasse::Sicherungslasttrenner: Sicherung(grd, o, k, true); break;
    case klasse::Fehlerstromschutzschalter: case klasse::Leitungsschutzschalter: case klasse::SelektiverHauptschalter: Sicherung(grd, o, k, false); break;
    case klasse::Motorschutzschalter: Motorschutz(grd, o, k); break;
    default: FuelleNameStatus(grd, o->Name(), fehlerstatus::Keiner); break;
    }
}
