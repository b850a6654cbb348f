// Plans for the check-run tests: branches with protective devices, meters and a cable with its type and
// permitted current, consumers and socket outlets; a stand-in device component whose trip answers a test
// sets per device key and which counts how often its database was opened and closed; and the run's
// display that records the redraw and the check dialog.
#pragma once

#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/testsupport/RechenPlan.h"
#include "interfaces/IObject.h"
#include "interfaces/ISchutzDatenbank.h"
#include "interfaces/ISchutzKennlinie.h"
#include "shared/modVmGlobal.h"
#include "tests/TestSupport.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

inline constexpr LeiterFlags L3{false, false, false, true};

// The device component as the check run sees it. Trip answers only while the database is open, as the
// real component: a question outside an open/close pair fails.
class FakeSchutz : public kp::IObject, public ISchutzKennlinie, public ISchutzDatenbank {
public:
    void* QueryInterface(std::string_view iid) override
    {
        KP_QUERY_INTERFACE_BEGIN(iid)
        KP_QUERY_INTERFACE_ENTRY(iid, ISchutzKennlinie)
        KP_QUERY_INTERFACE_ENTRY(iid, ISchutzDatenbank)
        return nullptr;
    }
    bool OpenKennlinienDatabase(const QString& strPfad) override
    {
        ++oeffnen;
        pfad = strPfad;
        if (!oeffnenGelingt)
            return false;
        offen = true;
        return true;
    }
    void CloseKennlinienDatabase() override
    {
        ++schliessen;
        offen = false;
    }
    // Maximum-curve time (s) of device `key` at current I; a key without an entry fails.
    long GetAusschaltzeit(double dblI, double& dblTMin, double& dblTMax, long key) override
    {
        fragenZeit.push_back({key, dblI});
        dblTMin = dblTMax = -1.0;
        const auto it = zeit.find(key);
        if (!offen || it == zeit.end() || fehlschlaege-- > 0)
            return kAuswertungFehlgeschlagen;
        dblTMax = it->second(dblI);
        dblTMin = dblTMax / 2.0;
        return 0;
    }
    // Maximum-curve current (A) at 5 s of device `key`.
    long GetAusloesestrom(double, double& dblIMin, double& dblIMax, long key) override
    {
        dblIMin = dblIMax = -1.0;
        const auto it = strom.find(key);
        if (!offen || it == strom.end())
            return kAuswertungFehlgeschlagen;
        dblIMax = it->second;
        dblIMin = dblIMax / 2.0;
        return 0;
    }

    std::map<long, std::function<double(double)>> zeit;
    std::map<long, double> strom;
    std::vector<std::pair<long, double>> fragenZeit;
    int fehlschlaege = 0; // time questions that fail before the answers come
    bool oeffnenGelingt = true;
    bool offen = false;
    int oeffnen = 0;
    int schliessen = 0;
    QString pfad;
};

// One series device of a branch: class id (5 meter, 6 house connection box, 7 fuse, 8 residual-current
// device, 10 circuit breaker, 11 motor protection switch, 12 fuse switch-disconnector, 13 selective main
// breaker), rated current (the set current of a motor protection switch), device key, characteristic (the
// trip class of a motor protection switch); for a meter its type (0 utility meter, 1 intermediate meter).
struct Geraet {
    int16_t cls = 7;
    double In = 0.0;
    int32_t key = 0;
    const char* ch = "gL";
    int16_t typ = 0;
};
inline Geraet HAK(double In, int32_t key = 0) { return {6, In, key, "gL", 0}; }
inline Geraet Sich(double In, int32_t key = 0) { return {7, In, key, "gL", 0}; }
inline Geraet FI(double In, int32_t key = 0) { return {8, In, key, "A", 0}; }
inline Geraet LS(double In, int32_t key = 0) { return {10, In, key, "B", 0}; }
inline Geraet Zaehler(int16_t typ) { return {5, 0.0, 0, "", typ}; }
inline Geraet MSS(double Iein, const char* ausloeseklasse = "10")
{
    return {11, Iein, 0, ausloeseklasse, 0};
}

// The branch's cable, in the last slot: ohm per conductor, length in m, permitted current in A.
struct Kabel {
    double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
    double laenge = 10.0;
    double Iz = 100.0;
};

struct StrangIds {
    int32_t zweig = -1;
    int32_t ende = -1;
    std::vector<int32_t> geraete; // in slot order
    int32_t kabel = -1;
};

// A node whose input fails when asked once `kaputt` is set: what walks up through it fails.
class KaputterKnoten : public clsVerteilung {
public:
    bool kaputt = false;
    bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme) override
    {
        if (kaputt)
            kp::raise(kp::err::InvalidCall, QStringLiteral("Test"));
        return clsVerteilung::Get_ConnectionIN(lngIN, lngKlemme);
    }
};

class PruefTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        applPfad = strApplPfad;
        schutz = std::make_shared<FakeSchutz>();
        oSchutz = schutz;
    }
    void TearDown() override
    {
        oSchutz.reset();
        strApplPfad = applPfad;
        PlanTest::TearDown();
    }

    // A branch on the next free outlet of `von` with the devices in slot order and, last, the cable.
    StrangIds strang(int32_t von, const std::vector<Geraet>& geraete, std::optional<Kabel> kabel = std::nullopt,
                     LeiterFlags L = L123, int16_t intPEN = pen::N_PE)
    {
        StrangIds ids;
        const int32_t a = freierAbgang(von);
        ids.zweig = netz->AddObject(klasse::Zweig);
        std::vector<int32_t> alngSlots;
        for (const Geraet& g : geraete) {
            const int32_t id = netz->AddObject(g.cls);
            if (g.cls == 5) {
                objektAls<clsZaehler>(obj(id))->Set_Parameter(g.typ);
            } else if (g.cls == klasse::Motorschutzschalter) {
                // Set to the top of a range from 0.63 times it.
                const float Iein = static_cast<float>(g.In);
                objektAls<clsMotorschutz>(obj(id))->Set_Parameter(QString::fromUtf8(g.ch), 0.63f * Iein, Iein, Iein);
            } else {
                objektAls<clsSicherung>(obj(id))->Set_Parameter(g.key, g.In, QString::fromUtf8(g.ch),
                                                                 QStringLiteral("B"));
            }
            ids.geraete.push_back(id);
            alngSlots.push_back(id);
        }
        if (kabel) {
            ids.kabel = netz->AddObject(klasse::Leitung);
            auto k = objektAls<clsLeitung>(obj(ids.kabel));
            k->Set_Parameter(kabel->R, kabel->X, kabel->R0, kabel->X0);
            k->Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, kabel->laenge, 1);
            k->Set_Parameter2(QStringLiteral("C"), 1, 1, 0, kabel->Iz);
            alngSlots.push_back(ids.kabel);
        }
        obj(ids.zweig)->Set_ZweigObjects(alngSlots);
        EXPECT_TRUE(netz->Connect(von, ids.zweig, a));
        obj(ids.zweig)->Set_Verschaltung(intPEN, L, 1);
        ids.ende = netz->AddObject(klasse::Verteilung);
        EXPECT_TRUE(netz->Connect(ids.zweig, ids.ende, 1));
        obj(ids.ende)->AddAbgang();
        return ids;
    }

    // A branch without devices from `von` to a KaputterKnoten with ID `id`.
    void kaputterKnoten(int32_t von, int32_t id)
    {
        const int32_t zweig = netz->AddObject(klasse::Zweig);
        ASSERT_TRUE(netz->Connect(von, zweig, freierAbgang(von)));
        obj(zweig)->Set_Verschaltung(pen::N_PE, L123, 1);
        ASSERT_EQ(fuegeEin<KaputterKnoten>(*netz, id), id);
        ASSERT_TRUE(netz->Connect(zweig, id, 1));
        obj(id)->AddAbgang();
    }
    void kaputt(int32_t id) { std::dynamic_pointer_cast<KaputterKnoten>(obj(id).shared())->kaputt = true; }

    // A load of P watts (cos 1) on `knoten`; a socket outlet when blnSteckdose.
    int32_t last(int32_t knoten, double P, LeiterFlags L = L1, bool blnSteckdose = false, int16_t anzahl = 1)
    {
        const int32_t id = verbraucher(knoten, P, L, false);
        auto v = objektAls<clsVerbraucher>(obj(id));
        v->Set_Steckdose(blnSteckdose);
        v->Set_Anzahl(anzahl);
        return id;
    }

    ObjRef<clsVerteilung> knoten(int32_t id) const { return objektAls<clsVerteilung>(obj(id)); }
    double grenzwert(int32_t id) const
    {
        double g = 0, s = 0;
        bool valid = false;
        knoten(id)->Get_Spannungsfall(g, s, valid);
        return valid ? g : -1.0;
    }
    double spannungsfall(int32_t id) const
    {
        double g = 0, s = 0;
        bool valid = false;
        knoten(id)->Get_Spannungsfall(g, s, valid);
        return valid ? s : -1.0;
    }
    double strombegrenzung(int32_t id) const
    {
        double i = 0;
        knoten(id)->Get_Strombegrenzung(i);
        return i;
    }
    double abschaltzeit(int32_t id) const
    {
        double t = 0;
        knoten(id)->Get_Abschaltzeit(t);
        return t;
    }
    void nurPruefung(std::initializer_list<int> gewaehlt)
    {
        for (auto& p : netz->Pruefpunkte())
            p.blnGewaehlt = false;
        for (int i : gewaehlt)
            netz->Pruefpunkte()[static_cast<size_t>(i)].blnGewaehlt = true;
    }
    bool ok(int i) const { return netz->Pruefpunkte()[static_cast<size_t>(i)].blnOk; }
    bool geprueft(int i) const { return netz->Pruefpunkte()[static_cast<size_t>(i)].blnGeprueft; }

    std::shared_ptr<FakeSchutz> schutz;
    QString applPfad;
    int gezeichnet = 0;
    int dialogGezeigt = 0;
    modZkCalc::Pruefliste imDialog;

    // What the check runs of the tests show: counted, and the check list as the dialog shows it.
    struct Anzeige : modZkCalc::RechenAnzeige {
        PruefTest& t;
        explicit Anzeige(PruefTest& test) : t(test) {}
        void NetzZeichnen() override { ++t.gezeichnet; }
        void PruefungsErgebnisse(modZkCalc::Pruefliste& liste) override
        {
            ++t.dialogGezeigt;
            t.imDialog = liste;
        }
    } anzeige{*this};
};
