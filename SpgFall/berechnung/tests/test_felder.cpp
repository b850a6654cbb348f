// The calculation arrays the network model builds in walk mode 2: a new plan, the walk order and levels
// with the records they give, a branch with a free output, a branch directly on the supply, and the
// plan-check entry that keeps the user's selection of checks; the two ways of building compared field by
// field by the records' field list.
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/BerechnungsFelder.h"
#include "SpgFall/testsupport/RechenPlan.h"

#include <algorithm>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

using Felder = PlanTest;

// One field's value as text; figures in hexadecimal, so that two builds compare bit for bit.
template <class X>
void schreibe(std::ostringstream& s, const X& x)
{
    if constexpr (std::is_same_v<X, KomplexLeiter>) {
        for (const udtKomplex& z : x)
            s << z.Re << '/' << z.Im << ' ';
    } else if constexpr (std::is_same_v<X, std::array<bool, 4>>) {
        for (const bool b : x)
            s << b;
    } else if constexpr (std::is_same_v<X, IndexListe>) {
        s << '[';
        for (const int32_t i : x)
            s << i << ' ';
        s << ']';
    } else if constexpr (std::is_same_v<X, NetzObjekt> || std::is_pointer_v<X>) {
        s << (x ? x->ID() : -1);
    } else if constexpr (std::is_same_v<X, VerbraucherModell>) {
        // Every field of the model: one added to it does not compile here until it is written out.
        const auto& [art, blnStern, n, k, i1, i2, L, S, Yk, dblAnzahl] = x;
        s << int(art) << ' ' << blnStern << ' ' << n << ' ' << int(k) << ' ' << int(i1) << ' ' << int(i2) << ' ';
        schreibe(s, L);
        s << ' ' << S.Re << '/' << S.Im << ' ' << Yk.Re << '/' << Yk.Im << ' ' << dblAnzahl;
    } else {
        s << +x;
    }
}

template <class X>
std::string alsText(const X& x)
{
    std::ostringstream s;
    s << std::hexfloat;
    schreibe(s, x);
    return s.str();
}

// Every field of the first n records of a, one line per record, by the records' field list.
template <class T>
void zeilen(std::vector<std::string>& z, const char* kuerzel, const std::vector<T>& a, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        std::string zeile = kuerzel + std::to_string(i) + ':';
        feldeintraege::jedesFeld<T>(
            [&](const auto& feld) { zeile += ' ' + std::string(feld.name) + '=' + alsText(a[i].*feld.p); });
        z.push_back(std::move(zeile));
    }
}

// The records of the last build written out field by field, one line per record (and per device record),
// so that two builds compare as text and a difference shows where it is.
std::vector<std::string> felderAlsText(const clsNetz& netz)
{
    std::vector<std::string> z;
    zeilen(z, "K", netz.aKnoten(), static_cast<size_t>(netz.nKnoten()));
    zeilen(z, "Z", netz.aZweige(), static_cast<size_t>(netz.nZweige()));
    zeilen(z, "G", netz.aGlieder(), netz.aGlieder().size());
    zeilen(z, "V", netz.aVerbraucher(), static_cast<size_t>(netz.nVerbraucher()));
    return z;
}

// The fields of T that hold in every one of the first n records of a what a new record holds: a build that
// missed one of them would go unseen by a comparison.
template <class T>
std::vector<std::string> ungenutzteFelder(const std::vector<T>& a, size_t n)
{
    const T leer{};
    std::vector<std::string> namen;
    feldeintraege::jedesFeld<T>([&](const auto& feld) {
        const std::string strLeer = alsText(leer.*feld.p);
        if (std::none_of(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n),
                         [&](const T& r) { return alsText(r.*feld.p) != strLeer; }))
            namen.emplace_back(feld.name);
    });
    return namen;
}

TEST_F(Felder, NeuerPlan)
{
    // A check run builds the arrays (the disconnection check is left out: no device component here).
    netz->Pruefpunkte()[5].blnGewaehlt = false;
    EXPECT_TRUE(netz->Pruefung());
    EXPECT_EQ(netz->nKnoten(), 1);
    EXPECT_EQ(netz->nZweige(), 0);
    EXPECT_EQ(netz->nVerbraucher(), 0);
    ASSERT_EQ(netz->aKnoten().size(), 1u);
    EXPECT_EQ(netz->aKnoten()[0].lngZweigIN, -1);
    EXPECT_EQ(netz->aKnoten()[0].nZweige, 0);
    EXPECT_EQ(netz->aKnoten()[0].oVerteilung.get(), obj(knoten0).get());
    EXPECT_EQ(netz->aZweige().size(), 1u);
    EXPECT_EQ(netz->aVerbraucher().size(), 1u);
    EXPECT_FALSE(netz->aZweige()[0].oZweig);
}

// Node A (node 0) with a consumer on outlet 1 and a branch (one cable) to node B on outlet 2.
TEST_F(Felder, ReihenfolgeEbenenUndVerweise)
{
    const int32_t v = verbraucher(knoten0, 1500.0, L2, false, 0.8);
    const ZweigIds z = zweig(knoten0, 0.25, 0.08, L1);
    objektAls<clsVerbraucher>(obj(v))->Set_QNenn(300.0);

    std::vector<std::tuple<int32_t, int16_t, int32_t>> gefunden;
    const int h = netz->addObjectFoundHandler(
        [&](int32_t id, int16_t cls, int32_t ebene) { gefunden.emplace_back(id, cls, ebene); });
    EXPECT_EQ(netz->CollectSubtree(obj(knoten0)), 0);
    netz->removeObjectFoundHandler(h);
    const std::vector<std::tuple<int32_t, int16_t, int32_t>> erwartet = {
        {knoten0, 4, 0}, {v, 3, 1}, {z.zweig, 9, 2}, {z.kabel, 2, 2}, {z.ende, 4, 2}};
    EXPECT_EQ(gefunden, erwartet);

    netz->Pruefung();
    ASSERT_EQ(netz->nKnoten(), 2);
    ASSERT_EQ(netz->nZweige(), 1);
    ASSERT_EQ(netz->nVerbraucher(), 1);
    const udtKnoten& a = netz->aKnoten()[0];
    const udtKnoten& b = netz->aKnoten()[1];
    const udtZweig& rz = netz->aZweige()[0];
    const udtVerbraucher& rv = netz->aVerbraucher()[0];
    EXPECT_EQ(a.alngVerbraucher, (IndexListe{0}));
    EXPECT_EQ(a.alngZweige, (IndexListe{0}));
    EXPECT_EQ(a.nVerbraucher, 1);
    EXPECT_EQ(a.nZweige, 1);
    EXPECT_EQ(b.lngZweigIN, 0);
    EXPECT_EQ(b.oVerteilung.get(), obj(z.ende).get());
    EXPECT_EQ(rz.lngKnotenVon, 0);
    EXPECT_EQ(rz.lngKnotenNach, 1);
    for (size_t l = 0; l < 4; ++l) {
        EXPECT_EQ(rz.Z[l].Re, 0.25);
        EXPECT_EQ(rz.Z[l].Im, 0.08);
    }
    EXPECT_EQ(rz.Leiter, (LeiterVorhanden{true, true, false, false}));
    EXPECT_EQ(rv.lngKnoten, 0);
    EXPECT_EQ(rv.Leiter, (LeiterVorhanden{true, false, true, false}));
    EXPECT_EQ(rv.dblP, 1500.0);
    EXPECT_EQ(rv.dblQ, 300.0);
    EXPECT_EQ(rv.oVerbraucher.get(), obj(v).get());
}

TEST_F(Felder, ZweigMitFreiemAusgang)
{
    const ZweigIds offen = zweig(knoten0, 0.1, 0.0, L123, pen::N_PE, false);
    const ZweigIds z = zweig(knoten0, 0.1, 0.0);
    verbraucher(z.ende, 1000.0, L1, false);
    kp::MsgBoxRecorder mb; // the consumer has no protective device: the check says so
    netz->Pruefung();
    ASSERT_EQ(netz->nZweige(), 2);
    EXPECT_EQ(netz->aZweige()[0].oZweig.get(), obj(offen.zweig).get());
    EXPECT_EQ(netz->aZweige()[0].lngKnotenNach, 0);
    EXPECT_EQ(netz->aZweige()[1].lngKnotenNach, 1);
    // The free branch leads nowhere in the load flow either.
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_GT(I(z.ende, 1).Re, 4.0);
    EXPECT_NEAR(I(knoten0, 1).Re, I(z.ende, 1).Re, 1e-12);
}

// Supply -> branch -> node: the branch has no node above it. The build must not index node -1, and the
// node on the branch still takes the supply current.
TEST_F(Felder, ZweigDirektAnDerEinspeisung)
{
    ASSERT_EQ(netz->DelObject(knoten0), 0);
    const int32_t zid = netz->AddObject(klasse::Zweig);
    ASSERT_TRUE(netz->Connect(1, zid, 1));
    obj(zid)->Set_Verschaltung(pen::N_PE, L123, 1);
    const int32_t k = netz->AddObject(klasse::Verteilung);
    ASSERT_TRUE(netz->Connect(zid, k, 1));
    obj(k)->AddAbgang();
    verbraucher(k, 2300.0, L1, false);

    netz->Pruefung();
    ASSERT_EQ(netz->nZweige(), 1);
    ASSERT_EQ(netz->nKnoten(), 1);
    EXPECT_EQ(netz->aZweige()[0].lngKnotenVon, -1);
    EXPECT_EQ(netz->aZweige()[0].Leiter, (LeiterVorhanden{true, true, true, true}));
    EXPECT_EQ(netz->aKnoten()[0].lngZweigIN, 0);
    EXPECT_EQ(netz->aZweige()[0].lngKnotenNach, 0);

    ASSERT_TRUE(netz->Berechnung());
    // 2300 W at the supply's phase voltage, constant impedance: U / (Un0^2 / P) = P / Un0.
    EXPECT_NEAR(I(k, 1).Re, 2300.0 / (400.0 / std::sqrt(3.0)), 1e-9);
    EXPECT_NEAR(I(k, 0).Re, -2300.0 / (400.0 / std::sqrt(3.0)), 1e-9);
}

TEST_F(Felder, PruefungBehaeltDieAuswahl)
{
    netz->Pruefpunkte()[1].blnGewaehlt = false;
    netz->Pruefpunkte()[4].blnGewaehlt = false;
    netz->Pruefung();
    for (int i = 0; i < modZkCalc::nPruefpunkte; ++i)
        EXPECT_EQ(netz->Pruefpunkte()[static_cast<size_t>(i)].blnGewaehlt, i != 1 && i != 4) << i;
}

// Regression: an error during the walk that the user skips (or leaves) leaves elements out of the arrays;
// neither a calculation nor a check may then run on them and look complete.
TEST_F(Felder, FehlerImRundgangVerhindertBerechnungUndPruefung)
{
    const int32_t v = verbraucher(knoten0, 2300.0, L1, false);
    const ZweigIds z = zweig(knoten0, 0.25, 0.08);
    const int32_t hinten = verbraucher(z.ende, 4000.0, L123, false);
    const int h = netz->addObjectFoundHandler([&](int32_t id, int16_t, int32_t) {
        if (id == z.zweig)
            kp::raise(kp::err::TypeMismatch);
    });
    netz->Pruefpunkte()[5].blnGewaehlt = false;
    for (short antwort : {short(1), short(2)}) {
        err.fake->answers = {antwort};
        kp::MsgBoxRecorder box;
        EXPECT_FALSE(netz->Berechnung()) << antwort;
        ASSERT_EQ(box.calls().size(), 1u) << antwort;
        EXPECT_EQ(box.calls()[0].prompt,
                  QStringLiteral("Der Anlagenplan konnte nicht vollständig gelesen werden.\r\nDie Berechnung wird nicht ausgeführt."));
        EXPECT_EQ(box.calls()[0].title, QStringLiteral("KorvalPro - Berechnung"));
        EXPECT_EQ(KomplexBetrag(I(v, 1)), 0.0) << "no results written";
        EXPECT_EQ(KomplexBetrag(I(hinten, 1)), 0.0);

        err.fake->answers = {antwort};
        box.clear();
        EXPECT_FALSE(netz->Pruefung());
        ASSERT_EQ(box.calls().size(), 1u);
        EXPECT_EQ(box.calls()[0].title, QStringLiteral("KorvalPro - Prüfung"));
    }
    // Without the error the same plan calculates.
    netz->removeObjectFoundHandler(h);
    EXPECT_TRUE(netz->Berechnung());
    EXPECT_GT(KomplexBetrag(I(hinten, 1)), 5.0);
}

// The arrays of one build are taken up by the next: a build over a plan that lost part of its tree must
// hold only what it reaches now, keep no element of the last build alive and calculate as a fresh plan.
TEST_F(Felder, NeuerAufbauBehaeltNichtsVomLetzten)
{
    const int32_t v = verbraucher(knoten0, 2300.0, L1, false);
    const ZweigIds z = zweig(knoten0, 0.25, 0.08);
    const int32_t hinten = verbraucher(z.ende, 4000.0, L123, false);
    const auto anteile = [&](int32_t id) { return obj(id).shared().use_count(); };
    const long zweigVorher = anteile(z.zweig), endeVorher = anteile(z.ende), hintenVorher = anteile(hinten);
    ASSERT_TRUE(netz->Berechnung());
    ASSERT_EQ(netz->nKnoten(), 2);
    ASSERT_EQ(netz->nVerbraucher(), 2);

    ASSERT_TRUE(netz->Disconnect(z.zweig));
    ASSERT_TRUE(netz->Berechnung());
    ASSERT_EQ(netz->nKnoten(), 1);
    ASSERT_EQ(netz->nZweige(), 0);
    ASSERT_EQ(netz->nVerbraucher(), 1);
    ASSERT_EQ(netz->aKnoten().size(), 1u);
    ASSERT_EQ(netz->aZweige().size(), 1u);
    ASSERT_EQ(netz->aVerbraucher().size(), 1u);
    const udtKnoten& a = netz->aKnoten()[0];
    EXPECT_EQ(a.nZweige, 0);
    EXPECT_TRUE(a.alngZweige.empty());
    EXPECT_EQ(a.alngVerbraucher, (IndexListe{0}));
    const udtZweig& leer = netz->aZweige()[0];
    EXPECT_FALSE(leer.oZweig);
    EXPECT_EQ(leer.lngKnotenVon, 0);
    EXPECT_EQ(leer.lngKnotenNach, 0);
    for (size_t l = 0; l < 4; ++l) {
        EXPECT_EQ(KomplexBetrag(leer.Z[l]), 0.0) << l;
        EXPECT_EQ(KomplexBetrag(leer.I[l]), 0.0) << l;
    }
    EXPECT_EQ(netz->aVerbraucher()[0].oVerbraucher.get(), obj(v).get());
    EXPECT_EQ(anteile(z.zweig), zweigVorher);
    EXPECT_EQ(anteile(z.ende), endeVorher);
    EXPECT_EQ(anteile(hinten), hintenVorher);
    // Constant impedance at the supply's phase voltage: I = P / Un0, and the node carries only this consumer.
    const double Un0 = 400.0 / std::sqrt(3.0);
    EXPECT_NEAR(I(v, 1).Re, 2300.0 / Un0, 1e-9);
    EXPECT_NEAR(I(knoten0, 1).Re, 2300.0 / Un0, 1e-9);
    EXPECT_NEAR(I(knoten0, 2).Re, 0.0, 1e-9);

    // Without any consumer the consumer array is one empty record again.
    ASSERT_TRUE(netz->Disconnect(v));
    netz->Berechnung();
    EXPECT_EQ(netz->nVerbraucher(), 0);
    ASSERT_EQ(netz->aVerbraucher().size(), 1u);
    EXPECT_FALSE(netz->aVerbraucher()[0].oVerbraucher);
    EXPECT_TRUE(netz->aKnoten()[0].alngVerbraucher.empty());
}

// The records are built from the elements read in memory order unless the walk has a handler to call;
// both ways must give the same records and results, on new records and on those of the last build.
TEST_F(Felder, AufbauAusDemGelesenenWieDerRundgang)
{
    // A grown plan the conductor check passes: laterals that turn two-wire, consumers of one to three
    // phases within what their node has, branches ending in nothing, fuses ahead of cables.
    std::mt19937 zufall(7);
    struct Knoten {
        int32_t id;
        LeiterFlags L;
    };
    std::vector<Knoten> knoten{{knoten0, L123}};
    const auto teil = [&](const LeiterFlags& L) {
        if (L == L123 && zufall() % 3 != 0)
            return zufall() % 4 == 0 ? L12 : L123;
        return L[1] ? L1 : L2;
    };
    for (int i = 0; i < 80; ++i) {
        const Knoten k = knoten[zufall() % knoten.size()];
        const LeiterFlags L = teil(k.L);
        if (zufall() % 5 < 2) {
            const ZweigIds z = zweig(k.id, 0.01 * (1 + zufall() % 20), 0.002 * (1 + zufall() % 3), L, pen::N_PE,
                                     zufall() % 8 != 0);
            if (z.ende >= 0)
                knoten.push_back({z.ende, L});
            if (zufall() % 3 == 0) {
                const int32_t s = netz->AddObject(klasse::Sicherung);
                obj(z.zweig)->Set_ZweigObjects({s, z.kabel});
            }
        } else {
            verbraucher(k.id, 300.0 + 50.0 * (zufall() % 20), L, zufall() % 2 == 0, 0.8 + 0.01 * (zufall() % 20));
        }
    }
    // What the grown plan leaves as a new record has it: a protective conductor of its own (PE below N-PE),
    // a stored reactive power, parameters still undefined (a status the conductor check keeps).
    const ZweigIds pe = zweig(knoten0, 0.05, 0.01, L123, pen::PE);
    const int32_t vPE = verbraucher(pe.ende, 900.0, L123, false, 0.9, pen::PE);
    objektAls<clsVerbraucher>(obj(vPE))->Set_QNenn(300.0);
    for (const int32_t id : {pe.zweig, vPE})
        obj(id)->setStatus(fehlerstatus::Undefiniert);
    netz->Pruefpunkte()[5].blnGewaehlt = false;
    kp::MsgBoxRecorder box;

    ASSERT_TRUE(netz->Berechnung());
    const std::vector<std::string> gelesenNeu = felderAlsText(*netz);
    const int h = netz->addObjectFoundHandler([](int32_t, int16_t, int32_t) {});
    netz->StrukturGeaendert();
    ASSERT_TRUE(netz->Berechnung());
    const std::vector<std::string> rundgang = felderAlsText(*netz);
    netz->removeObjectFoundHandler(h);
    netz->StrukturGeaendert();
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_TRUE(box.calls().empty());
    EXPECT_GT(netz->nVerbraucher(), 30);
    EXPECT_GT(netz->nZweige(), 20);
    EXPECT_EQ(gelesenNeu, rundgang);
    EXPECT_EQ(felderAlsText(*netz), rundgang);
    // The plan gives every field of every record a value a new record does not hold somewhere, so that a
    // field one build fills and the other leaves shows in the comparison.
    // Only a node's status cannot show: the conductor check passes every node as Ok, whatever it was.
    EXPECT_EQ(ungenutzteFelder(netz->aKnoten(), static_cast<size_t>(netz->nKnoten())),
              std::vector<std::string>{"intStatus"});
    EXPECT_EQ(ungenutzteFelder(netz->aZweige(), static_cast<size_t>(netz->nZweige())), std::vector<std::string>{});
    EXPECT_EQ(ungenutzteFelder(netz->aGlieder(), netz->aGlieder().size()), std::vector<std::string>{});
    EXPECT_EQ(ungenutzteFelder(netz->aVerbraucher(), static_cast<size_t>(netz->nVerbraucher())),
              std::vector<std::string>{});
}

// A device the plan no longer holds: the build from the read gives up before it shows anything, and the
// walk reports the missing element as it always has, instead of the plan calculating as if nothing were
// missing.
TEST_F(Felder, GeraetOhneElementMeldetDerRundgang)
{
    const ZweigIds z = zweig(knoten0, 0.25, 0.08);
    verbraucher(z.ende, 4000.0, L123, false);
    const int32_t s = netz->AddObject(klasse::Sicherung);
    obj(z.zweig)->Set_ZweigObjects({s, z.kabel});
    netz->colObjects.Remove(s);
    netz->Pruefpunkte()[5].blnGewaehlt = false;
    const auto meldungen = [&] {
        kp::MsgBoxRecorder box;
        err.fake->answers = {2};
        netz->StrukturGeaendert();
        EXPECT_FALSE(netz->Berechnung());
        std::vector<QString> a;
        for (const auto& c : box.calls())
            a.push_back(c.title + QStringLiteral(": ") + c.prompt);
        return a;
    };
    const std::vector<QString> gelesen = meldungen();
    ASSERT_FALSE(gelesen.empty());
    EXPECT_TRUE(gelesen[0].startsWith(QStringLiteral("clsNetz GetObjectByID: ")));
    EXPECT_TRUE(gelesen[0].endsWith(QStringLiteral("Objekt-ID = %1").arg(s)));
    const int h = netz->addObjectFoundHandler([](int32_t, int16_t, int32_t) {});
    EXPECT_EQ(gelesen, meldungen());
    netz->removeObjectFoundHandler(h);
}

TEST(Pruefpunkte, TitelUndAuswahl)
{
    modZkCalc::Pruefliste p;
    p[2].blnGewaehlt = false;
    p[2].blnOk = true;
    p[3].blnGeprueft = true;
    p.InitPruefpunkte();
    const char* const titel[] = {"Leiterzuordnung",
                                 "Zulässiger Spannungsfall",
                                 "Staffelung der Schutzorgane",
                                 "Überstromschutz der Kabel und Leitungen",
                                 "Ausreichende Versorgung der Verbraucher",
                                 "Abschaltbedingung bei Kurzschluss"};
    EXPECT_EQ(modZkCalc::nPruefpunkte, 6);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i].strBezeichnung, QString::fromUtf8(titel[i]));
        EXPECT_TRUE(p[i].blnGewaehlt);
    }
    // Outcomes of the last run stay as they were.
    EXPECT_TRUE(p[2].blnOk);
    EXPECT_TRUE(p[3].blnGeprueft);
}

} // namespace
