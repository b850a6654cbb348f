// Saving a plan into the plan tables and loading it back (see PlanTabellen.h), and the storage of the
// functions the editor reaches them through (PlanTabellenZugang.h).
#include "SpgFall/editor/PlanTabellen.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/SchutzGeraeteSchluessel.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;

namespace {

const QString kModul = QStringLiteral("ctlNetz");

// Classes that keep their parameters in an element table of their own.
bool hatElementZeile(int16_t intClassID)
{
    switch (intClassID) {
    case klasse::Leitung: case klasse::Verbraucher: case klasse::Zaehler: case klasse::Hausanschlusskasten: case klasse::Sicherung: case klasse::Fehlerstromschutzschalter: case klasse::Leitungsschutzschalter: case klasse::Motorschutzschalter: case klasse::Sicherungslasttrenner: case klasse::SelektiverHauptschalter: return true;
    default: return false;
    }
}

void fuehreAus(const ConnectionPtr& cnn, const QString& sql, std::vector<QVariant> werte)
{
    if (!cnn)
        kp::raise(kp::err::NoObject);
    cnn->Execute(sql, werte);
}

// A column converted directly: Null is an error, as is a text that is no number.
int32_t lng(const Recordset& rs, const QString& spalte)
{
    return kp::CLng(ZahlOhneNull(rs, spalte));
}

// Opens rs forward-only and read-only on the query with its bound values; a retry finds it closed.
void oeffne(Recordset& rs, const ConnectionPtr& cnn, const QString& sql, const std::vector<QVariant>& werte)
{
    rs.Close();
    rs.CursorLocation_ = kp::ado::adUseClient;
    rs.Open(sql, werte, cnn, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
}

// Walks the rows of rs, one trapped step per row (schritt: the procedure's step, true to go on). False
// when a step ended the procedure or a row was refused (strAbgelehnt no longer empty).
template <class S, class F>
bool jedeZeile(S&& schritt, Recordset& rs, const QString& strAbgelehnt, F&& zeile)
{
    for (;;) {
        bool ende = true;
        if (!schritt([&] { ende = rs.Eof(); }))
            return false;
        if (ende)
            return true;
        if (!schritt([&] { zeile(); }))
            return false;
        if (!strAbgelehnt.isEmpty())
            return false;
        bool weiter = false;
        if (!schritt([&] {
                rs.MoveNext();
                weiter = true;
            }))
            return false;
        if (!weiter) // a move that failed and was passed over would walk the same row forever
            return false;
    }
}

// The devices a branch holds in its positions.
bool IstZweigGeraet(int16_t c)
{
    return c == klasse::Leitung || c == klasse::Zaehler || klasse::istSchutzgeraet(c)
           || c == klasse::Motorschutzschalter || c == klasse::Schalter || c == klasse::Klemme;
}

// The first loop of feeding elements (each element -> the one feeding it), named in German; empty when
// every chain of feeders ends. No save writes a loop: a plan is a tree.
QString Speisekreis(const std::unordered_map<int32_t, int32_t>& speisung)
{
    std::vector<int32_t> elemente; // in ascending order, so that the message names the same loop each time
    elemente.reserve(speisung.size());
    for (const auto& eintrag : speisung)
        elemente.push_back(eintrag.first);
    std::sort(elemente.begin(), elemente.end());
    std::unordered_map<int32_t, char> stand; // 1 on the chain being followed, 2 known to end
    for (const int32_t lngStart : elemente) {
        std::vector<int32_t> kette;
        int32_t id = lngStart;
        for (;;) {
            char& s = stand[id];
            if (s == 2)
                break;
            if (s == 1) {
                QStringList kreis;
                for (auto it = std::find(kette.begin(), kette.end(), id); it != kette.end(); ++it) {
                    if (kreis.size() == 10) {
                        kreis << QStringLiteral("…");
                        break;
                    }
                    kreis << QString::number(*it);
                }
                return QStringLiteral("Die Elemente %1 speisen einander im Kreis.")
                    .arg(kreis.join(QStringLiteral(", ")));
            }
            s = 1;
            kette.push_back(id);
            const auto it = speisung.find(id);
            if (it == speisung.end())
                break;
            id = it->second;
        }
        for (int32_t k : kette)
            stand[k] = 2;
    }
    return {};
}

// The German reason naming the first value of a cable that no cable dialog gives (negative or not finite)
// by its column of the table Leitung; empty when there is none. Length and resistances of 0 are legal.
QString UngueltigerLeitungswert(clsLeitung& leitung)
{
    double r = 0, x = 0, r0 = 0, x0 = 0, q = 0, l = 0;
    int32_t n = 0;
    QString strBauart;
    leitung.Get_Parameter(r, x, r0, x0);
    leitung.Get_Leitungtyp(strBauart, q, l, n);
    const std::array<std::pair<const char*, double>, 5> werte = {
        {{"r", r}, {"X", x}, {"r0", r0}, {"X0", x0}, {"l", l}}};
    for (const auto& [spalte, wert] : werte)
        if (!std::isfinite(wert) || wert < 0.0)
            return QStringLiteral("In der Tabelle „Leitung“ hat die Spalte „%1“ der Leitung %2 den ungültigen Wert "
                                  "„%3“.")
                .arg(QLatin1String(spalte))
                .arg(leitung.ID())
                .arg(QString::number(wert));
    return {};
}

// Keys an earlier program wrote name devices of another device database: every device whose key names
// another device (or none) of the delivered one than its design, characteristic and rating is keyed
// again by these three, or left without a key where the database holds no such device. Returns the
// note entries of those left without a key; the plan's file is not written. Without a readable device
// database the keys stay as they are.
QStringList GeladeneSchluesselAngleichen(const ConnectionPtr& cnn, clsNetz& netz)
{
    std::vector<ObjRef<clsSicherung>> geraete;
    for (const NetzObjekt& o : netz.colObjects.Elemente())
        if (klasse::istSchutzgeraet(o->ClassID()))
            if (auto s = objektAls<clsSicherung>(o); s->SicherungID() > 0)
                geraete.push_back(s);
    if (geraete.empty() || !SchutzGeraeteBereitstellen(cnn))
        return {};
    const QString sql =
        QStringLiteral("Select %1, %2")
            .arg(SchluesselPasstSQL(QStringLiteral("?4"), QStringLiteral("?1"),
                                    GeraeteCharakteristikSQL(QStringLiteral("?2")), QStringLiteral("?3")),
                 SchutzGeraetSQL(QStringLiteral("?1"), GeraeteCharakteristikSQL(QStringLiteral("?2")),
                                 QStringLiteral("?3")));
    std::map<std::tuple<QString, QString, double>, qint64> ohne;
    for (const auto& s : geraete) {
        auto rs = cnn->Execute(sql, {QVariant(s->Bauform()), QVariant(s->Charakteristik()), QVariant(s->Nennstrom()),
                                     QVariant(s->SicherungID())});
        if (!rs || rs->Eof() || rs->value(0).toLongLong() != 0)
            continue;
        const QVariant neu = rs->value(1);
        s->setSicherungID(neu.isNull() ? 0 : static_cast<int32_t>(neu.toLongLong()));
        if (neu.isNull())
            ++ohne[{s->Bauform(), s->Charakteristik(), s->Nennstrom()}];
    }
    QStringList eintraege;
    for (const auto& [g, n] : ohne)
        eintraege << SchutzGeraetEintrag(std::get<0>(g), std::get<1>(g), std::get<2>(g), n);
    return eintraege;
}

} // namespace

bool PlanSpeichern(const ConnectionPtr& cnn, clsNetz& netz, int32_t lngProjektID)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("Speichern"));
    // A full disk or another program using the file is no fault: the caller tells the user and lets him
    // try again; the file keeps its plan.
    trap.weiterreichen = [](const kp::RuntimeError& e) { return kp::ado::hindernis(e) != kp::ado::Hindernis::Keins; };
    MousePointerBusy();

    // Nothing is written outside the transaction: when it cannot start, the save ends here.
    std::optional<kp::ado::Transaktion> transaktion;
    bool blnBegonnen = false;
    if (!trap.step([&] {
            if (!cnn)
                kp::raise(kp::err::NoObject);
            transaktion.emplace(cnn);
            blnBegonnen = true;
        })
        || !blnBegonnen)
        return false;

    // Any report in a step ends the save, whatever the answer: a row passed over would leave a stored plan
    // that no longer loads. Only a step retried until it succeeded goes on. The file keeps its plan.
    const long lngBerichte = kp::ErrTrap::unresolvedReports();
    auto beende = [&](const QString& strGrund) {
        transaktion.reset();
        trap.report(kp::RuntimeError(kp::err::DbError, kModul, strGrund));
        return false;
    };
    // Only a plan the file held before is still in it; a new one is not.
    bool blnVorhanden = false;
    auto strUnveraendert = [&] {
        return QStringLiteral("Der Anlagenplan wurde nicht gespeichert; ")
               + (blnVorhanden ? QStringLiteral("die Datei enthält ihn unverändert wie vorher.")
                               : QStringLiteral("die Datei ist unverändert."));
    };
    // After a step: false, with the report that the file keeps its plan, when the step was not complete
    // (strUnvollstaendig() says what is missing) or the database ended the transaction.
    auto weiter = [&](bool blnVollstaendig, auto&& strUnvollstaendig) {
        if (transaktion && transaktion->verloren())
            return beende(QStringLiteral("Die Transaktion wurde von der Datenbank abgebrochen. Der Anlagenplan "
                                         "wurde nicht gespeichert."));
        if (!blnVollstaendig || kp::ErrTrap::unresolvedReports() != lngBerichte)
            return beende(strUnvollstaendig() + QLatin1Char(' ') + strUnveraendert());
        return true;
    };
    auto schritt = [&](auto&& f) -> bool {
        return trap.step(f) && weiter(true, [] {
                   return QStringLiteral(
                       "Nach einem Fehler kann der Anlagenplan nicht vollständig gespeichert werden.");
               });
    };

    // the plan row: the model's values first, then one statement with all of them bound, so that a retried
    // write writes the whole row.
    int32_t N = 0;
    qint64 lngZeile = 0;
    bool blnNeu = true;
    if (!schritt([&] {
            auto rs = cnn->Execute(QStringLiteral("Select rowid, SpgFallID From SpgFall Where ProjektID = ?"),
                                   {QVariant(lngProjektID)});
            blnNeu = !rs || rs->Eof();
            if (!blnNeu) {
                lngZeile = rs->value(0).toLongLong();
                N = lng(*rs, QStringLiteral("SpgFallID"));
            }
            blnVorhanden = !blnNeu;
        }))
        return false;
    QVariant vRoot;
    double dblUn = 0, dblUb = 0, dblUzul = 0;
    if (!schritt([&] {
            vRoot = QVariant(netz.ObjectRoot()->ID());
            dblUn = netz.Un();
            dblUb = netz.Ub();
            // Before Get_Kurzschluss, which may put the defaults (its permitted voltage drop too) into the model.
            dblUzul = netz.U_zul();
        }))
        return false;
    QString strSystem;
    double dblSkQ = 0, dblUr = 0, dblSr = 0, dblUk = 0, dblPk = 0, dblRA = 0;
    if (!schritt([&] { netz.Get_Kurzschluss(strSystem, dblSkQ, dblUr, dblSr, dblUk, dblPk, dblRA); }))
        return false;
    const std::vector<QVariant> zeile{
        vRoot,           QVariant(dblUn),  QVariant(dblUb), QVariant(dblUzul), QVariant(strSystem),
        QVariant(dblRA), QVariant(dblSkQ), QVariant(dblUr), QVariant(dblSr),   QVariant(dblUk),
        QVariant(dblPk)};
    const QString strSpalten = QStringLiteral("RootObjectID, Un, Ub, U_zul, Netz_System, TT_RA, Netz_SkQ, Trafo_Ur, "
                                              "Trafo_Sr, Trafo_uk, Trafo_Pk");
    const QString strWerte = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    bool blnEingefuegt = false;
    if (!schritt([&] {
            std::vector<QVariant> w = zeile;
            if (!blnNeu) {
                w.push_back(QVariant(lngZeile));
                fuehreAus(cnn,
                          QStringLiteral("Update SpgFall Set (%1) = (%2) Where rowid = ?").arg(strSpalten, strWerte),
                          std::move(w));
                return;
            }
            if (!blnEingefuegt) {
                w.insert(w.begin(), QVariant(lngProjektID));
                fuehreAus(
                    cnn, QStringLiteral("Insert Into SpgFall (ProjektID, %1) Values (?, %2)").arg(strSpalten, strWerte),
                    std::move(w));
                blnEingefuegt = true;
            }
            auto rs = cnn->Execute(QStringLiteral("Select SpgFallID From SpgFall Where rowid = last_insert_rowid()"));
            N = lng(*rs, QStringLiteral("SpgFallID"));
        }))
        return false;

    const std::vector<NetzObjekt> elemente = netz.colObjects.Elemente();
    const QVariant vN(N);

    // the elements
    if (!schritt([&] { fuehreAus(cnn, QStringLiteral("Delete From Objekt Where SpgFallID = ?"), {vN}); }))
        return false;
    for (const NetzObjekt& o : elemente) {
        if (!schritt([&] {
                const int16_t intClassID = o->ClassID();
                if (intClassID == klasse::Netz)
                    return;
                fuehreAus(cnn,
                          QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Name, Nr) "
                                         "Values (?, ?, ?, ?, ?)"),
                          {vN, QVariant(o->ID()), QVariant(intClassID), QVariant(o->Name()), QVariant(o->NO())});
            }))
            return false;
    }

    // connections, conductor assignments and branch contents
    for (const char* tabelle : {"Verbindung", "ZweigObjekt", "Verschaltung"})
        if (!schritt([&] {
                fuehreAus(cnn, QStringLiteral("Delete From %1 Where SpgFallID = ?").arg(QLatin1String(tabelle)), {vN});
            }))
            return false;
    const QString sqlVerbindung = QStringLiteral(
        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values (?, ?, 1, ?, ?)");
    const QString sqlVerschaltung = QStringLiteral(
        "Insert Into Verschaltung (SpgFallID, ObjektID, InOut, Klemme, L1, L2, L3, PEN) Values (?, ?, 'x', ?, ?, ?, ?, ?)");
    const QString sqlZweig =
        QStringLiteral("Insert Into ZweigObjekt (SpgFallID, ObjektID, ZweigID, Position) Values (?, ?, ?, ?)");
    auto verschaltung = [&](INetzObjekt& o, int32_t lngKlemme) {
        int16_t intPEN = 0;
        LeiterFlags ablnL{};
        o.Get_Verschaltung(intPEN, ablnL, lngKlemme);
        fuehreAus(cnn, sqlVerschaltung,
                  {vN, QVariant(o.ID()), QVariant(lngKlemme), QVariant(ablnL[1]), QVariant(ablnL[2]), QVariant(ablnL[3]),
                   QVariant(intPEN)});
    };
    for (const NetzObjekt& o : elemente) {
        int16_t intClassID = 0;
        if (!schritt([&] { intClassID = o->ClassID(); }))
            return false;
        // One step per row: a retried step writes only the row that failed, never one twice.
        if (intClassID == klasse::Netzeinspeisung || intClassID == klasse::Zweig || intClassID == klasse::Verteilung) {
            std::vector<int32_t> alngOut, alngKlemme;
            if (!schritt([&] {
                    alngOut.clear();
                    alngKlemme.clear();
                    o->Get_ConnectionsOUT(alngOut, alngKlemme);
                }))
                return false;
            for (size_t k = 0; k < alngOut.size(); ++k)
                if (alngOut[k] > 0 && !schritt([&] {
                        fuehreAus(cnn, sqlVerbindung,
                                  {vN, QVariant(alngOut[k]), QVariant(o->ID()), QVariant(static_cast<int32_t>(k + 1))});
                    }))
                    return false;
        }
        if (intClassID == klasse::Netzeinspeisung || intClassID == klasse::Verbraucher || intClassID == klasse::Zweig) {
            if (!schritt([&] { verschaltung(*o, 1); }))
                return false;
        } else if (intClassID == klasse::Verteilung) {
            // Every outlet, the free ones too: they restore the node's outlet count on loading.
            int32_t n = 0;
            if (!schritt([&] { n = o->AnzahlAbgaenge(); }))
                return false;
            for (int32_t k = 1; k <= n; ++k)
                if (!schritt([&] { verschaltung(*o, k); }))
                    return false;
        }
        if (intClassID == klasse::Zweig) {
            std::vector<int32_t> alngID;
            if (!schritt([&] {
                    alngID.clear();
                    o->Get_ZweigObjects(alngID);
                }))
                return false;
            for (size_t k = 0; k < alngID.size(); ++k)
                if (alngID[k] > 0 && !schritt([&] {
                        fuehreAus(cnn, sqlZweig,
                                  {vN, QVariant(alngID[k]), QVariant(o->ID()), QVariant(static_cast<int32_t>(k + 1))});
                    }))
                    return false;
        }
    }

    // the element rows
    for (const char* tabelle : {"Verbraucher", "Leitung", "Schalter", "Motorschutz", "Sicherung", "Zaehler"})
        if (!schritt([&] {
                fuehreAus(cnn, QStringLiteral("Delete From %1 Where SpgFallID = ?").arg(QLatin1String(tabelle)), {vN});
            }))
            return false;
    for (const NetzObjekt& o : elemente) {
        bool blnMitZeile = false;
        if (!schritt([&] { blnMitZeile = hatElementZeile(o->ClassID()); }))
            return false;
        if (!blnMitZeile)
            continue;
        // The element reports its own errors; a row it did not write, whatever the answer was, would
        // leave the plan incomplete, so the whole save is undone.
        bool blnGespeichert = false;
        if (!trap.step([&] { blnGespeichert = o->Save(cnn, N); }))
            return false;
        if (!weiter(blnGespeichert, [&] {
                QString strName;
                int32_t lngID = 0;
                try {
                    strName = o->Name();
                    lngID = o->ID();
                } catch (const kp::RuntimeError&) {
                }
                return QStringLiteral("Die Daten des Elements „%1“ (ID %2) wurden nicht geschrieben.")
                    .arg(strName.trimmed(), QString::number(lngID));
            }))
            return false;
    }

    // Only a committed save is a save.
    bool blnFertig = false;
    if (!schritt([&] {
            transaktion->commit();
            blnFertig = true;
        })
        || !blnFertig)
        return false;
    MousePointerDefault();
    return true;
}

bool PlanLaden(const ConnectionPtr& cnn, clsNetz& netz, int32_t lngSpgFallID, const PlanLadeHooks& hooks)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("Laden"));
    Recordset rs;
    const QVariant vN(lngSpgFallID);

    // A run-time error ends the load whatever the answer to it: continuing past a row that could not be
    // read builds a plan that is not the stored one, and the next save would write it over the stored one.
    // This holds for the reports of the model and of the elements' own loads too.
    const long lngBerichte = kp::ErrTrap::unresolvedReports();
    auto schritt = [&](auto&& f) { return trap.step(f) && kp::ErrTrap::unresolvedReports() == lngBerichte; };

    // A row that no save of the program writes (a damaged or hostile file) ends the load at once with one
    // message: growing outlets or positions to what such a row names would never end.
    QString strAbgelehnt;
    auto ablehnen = [&](const QString& strGrund) { strAbgelehnt = strGrund; };
    auto abgelehnt = [&] {
        if (!strAbgelehnt.isEmpty()) {
            rs.Close();
            MousePointerDefault();
            kp::MsgBox(QStringLiteral("Der Anlagenplan kann nicht aus der Datei „%1“ geladen werden: %2")
                           .arg(cnn ? QDir::toNativeSeparators(cnn->dataSource()) : QString(), strAbgelehnt),
                       kp::mb::Exclamation);
        }
        return false;
    };
    auto fehlt = [&](int32_t lngID) {
        if (!netz.colObjects.Contains(lngID)) {
            ablehnen(QStringLiteral("Das Element %1 gibt es im Plan nicht.").arg(lngID));
            return true;
        }
        return false;
    };
    // A whole number of a column the load converts directly, within [lngMin, lngMax]; Null, any other
    // value and a failed read are refused with the table and column named.
    auto ganzzahl = [&](const char* tabelle, const char* spalte, int64_t lngMin,
                        int64_t lngMax) -> std::optional<int64_t> {
        const QString t = QLatin1String(tabelle), s = QLatin1String(spalte);
        const QVariant v = rs.value(s);
        if (v.isNull()) {
            ablehnen(QStringLiteral("In der Tabelle „%1“ fehlt ein Wert der Spalte „%2“.").arg(t, s));
            return std::nullopt;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lngMin)
            && d <= static_cast<double>(lngMax))
            return static_cast<int64_t>(d);
        ablehnen(QStringLiteral("In der Tabelle „%1“ hat die Spalte „%2“ den ungültigen Wert „%3“.")
                     .arg(t, s, v.toString()));
        return std::nullopt;
    };
    // Element IDs as the model gives them: from 1 to below the largest 32-bit number, which its counter
    // of the next free ID must pass.
    constexpr int64_t kMaxID = INT32_MAX - 1;

    // the plan row
    bool blnLeer = true;
    if (!schritt([&] {
            oeffne(rs, cnn, QStringLiteral("Select * From SpgFall Where SpgFallID = ?"), {vN});
            blnLeer = rs.Eof();
        }))
        return false;
    if (blnLeer) {
        rs.Close();
        return false;
    }

    // The editor shows the load, then the model starts empty.
    MousePointerBusy();
    if (hooks.ZeileGefunden && !schritt([&] { hooks.ZeileGefunden(); }))
        return false;
    if (!schritt([&] { netz.DeleteAll(); }))
        return false;

    // network data, root and project number
    if (!schritt([&] { netz.setUn(ZahlAuslesen(rs.value(QStringLiteral("Un")), 400.0)); }))
        return false;
    if (!schritt([&] { netz.setUb(ZahlAuslesen(rs.value(QStringLiteral("Ub")), 1.05 * netz.Un())); }))
        return false;
    if (!schritt([&] { netz.setU_zul(ZahlAuslesen(rs.value(QStringLiteral("U_zul")), 3.0)); }))
        return false;
    if (!schritt([&] {
            auto zahl = [&](const char* spalte) { return ZahlAuslesen(rs.value(QString::fromLatin1(spalte)), 0.0); };
            netz.Set_Kurzschluss(Auslesen(rs.value(QStringLiteral("Netz_System"))), zahl("Netz_SkQ"), zahl("Trafo_Ur"),
                                 zahl("Trafo_Sr"), zahl("Trafo_uk"), zahl("Trafo_Pk"), zahl("TT_RA"));
        }))
        return false;
    int32_t lngRootID = 0;
    int32_t lngProjektID = 0;
    if (!schritt([&] {
            const auto root = ganzzahl("SpgFall", "RootObjectID", 1, kMaxID);
            const auto projekt = root ? ganzzahl("SpgFall", "ProjektID", INT32_MIN, INT32_MAX) : std::nullopt;
            if (projekt) {
                lngRootID = static_cast<int32_t>(*root);
                lngProjektID = static_cast<int32_t>(*projekt);
            }
        }))
        return false;
    if (!strAbgelehnt.isEmpty())
        return abgelehnt();
    if (!schritt([&] { rs.Close(); }))
        return false;

    // the plan type, before any element exists
    if (!schritt([&] {
            oeffne(rs, cnn, QStringLiteral("Select * From Projekt Where ProjektID = ?"), {QVariant(lngProjektID)});
            blnLeer = rs.Eof();
        }))
        return false;
    if (blnLeer) {
        rs.Close();
        MousePointerDefault();
        return false;
    }
    if (!schritt([&] {
            const auto gewerbe = ganzzahl("Projekt", "Gewerbebau", INT16_MIN, INT16_MAX);
            if (gewerbe && hooks.SetGewerbeVersion)
                hooks.SetGewerbeVersion(*gewerbe != 0);
        }))
        return false;
    if (!strAbgelehnt.isEmpty())
        return abgelehnt();
    if (!schritt([&] { rs.Close(); }))
        return false;

    // the elements with their stored IDs; running numbers are given anew
    if (!schritt([&] {
            oeffne(rs, cnn, QStringLiteral("Select * From Objekt Where SpgFallID = ? Order By ObjektID Asc"), {vN});
        }))
        return false;
    int64_t lngAbgaenge = 0;    // outlets of all nodes so far
    int32_t lngEinspeisung = 0; // the plan's one supply
    if (!jedeZeile(schritt, rs, strAbgelehnt, [&] {
            const auto klasse = ganzzahl("Objekt", "ClassID", INT16_MIN, INT16_MAX);
            const auto id = klasse ? ganzzahl("Objekt", "ObjektID", 1, kMaxID) : std::nullopt;
            if (!id)
                return;
            const int16_t intClassID = static_cast<int16_t>(*klasse);
            const int32_t lngObjektID = static_cast<int32_t>(*id);
            if (!IstElementKlasse(intClassID))
                return ablehnen(QStringLiteral("Das Element %1 hat die unbekannte Klasse %2.").arg(lngObjektID).arg(intClassID));
            if (netz.colObjects.Contains(lngObjektID))
                return ablehnen(QStringLiteral("Das Element %1 steht mehrmals in der Datei.").arg(lngObjektID));
            if (intClassID == klasse::Netzeinspeisung) {
                if (lngEinspeisung > 0)
                    return ablehnen(QStringLiteral("Der Plan hat zwei Netzeinspeisungen, die Elemente %1 und %2.")
                                        .arg(lngEinspeisung)
                                        .arg(lngObjektID));
                lngEinspeisung = lngObjektID;
            }
            const int32_t lngID = netz.AddObject(intClassID, Auslesen(rs.value(QStringLiteral("Name"))), lngObjektID);
            if (intClassID == klasse::Verteilung) {
                netz.GetObjectByID(lngID)->AddAbgang();
                ++lngAbgaenge;
            }
        }))
        return abgelehnt();
    if (!schritt([&] { rs.Close(); }))
        return false;
    // Every calculation starts at the root: it is the plan's supply.
    if (lngRootID != lngEinspeisung) {
        if (!netz.colObjects.Contains(lngRootID))
            ablehnen(QStringLiteral("Das Element %1, von dem der Plan ausgeht, gibt es im Plan nicht.").arg(lngRootID));
        else
            ablehnen(QStringLiteral("Der Plan geht vom Element %1 aus, das keine Netzeinspeisung ist.").arg(lngRootID));
        return abgelehnt();
    }
    if (!schritt([&] { netz.setObjectRoot(netz.GetObjectByID(lngRootID)); }))
        return false;

    // Every outlet of a saved plan holds an element or has a row of its own in Verschaltung: the plan's
    // rows there and in Objekt bound how many outlets its nodes can have.
    int64_t lngGrenze = 0;
    if (!schritt([&] {
            auto n = cnn->Execute(QStringLiteral("Select (Select Count(*) From Objekt Where SpgFallID = ?) + "
                                                 "(Select Count(*) From Verschaltung Where SpgFallID = ?)"),
                                  {vN, vN});
            lngGrenze = n ? n->value(0).toLongLong() : 0;
        }))
        return false;
    auto abgaengeBis = [&](const NetzObjekt& o, int32_t lngKlemme) {
        const int64_t lngNeu = static_cast<int64_t>(lngKlemme) - o->AnzahlAbgaenge();
        if (lngNeu <= 0)
            return true;
        if (lngAbgaenge + lngNeu > lngGrenze) {
            ablehnen(QStringLiteral("Die Verteilung %1 soll einen Abgang %2 haben; so viele Abgänge kann der Plan mit "
                                    "seinen %3 Zeilen nicht enthalten.")
                         .arg(o->ID())
                         .arg(lngKlemme)
                         .arg(lngGrenze));
            return false;
        }
        lngAbgaenge += lngNeu;
        for (int32_t k = o->AnzahlAbgaenge() + 1; k <= lngKlemme; ++k)
            o->AddAbgang();
        return true;
    };

    // connections; a node gets the outlets up to the one used. Each element hangs on one feeding element.
    std::unordered_map<int32_t, int32_t> speisung; // element -> the element feeding it
    if (!schritt([&] { oeffne(rs, cnn, QStringLiteral("Select * From Verbindung Where SpgFallID = ?"), {vN}); }))
        return false;
    if (!jedeZeile(schritt, rs, strAbgelehnt, [&] {
            const auto von = ganzzahl("Verbindung", "OutObjektID", 1, kMaxID);
            const auto nach = von ? ganzzahl("Verbindung", "InpObjektID", 1, kMaxID) : std::nullopt;
            const auto klemme = nach ? ganzzahl("Verbindung", "OutKlemme", 1, INT32_MAX) : std::nullopt;
            if (!klemme)
                return;
            const int32_t lngVon = static_cast<int32_t>(*von);
            const int32_t lngNach = static_cast<int32_t>(*nach);
            const int32_t lngKlemme = static_cast<int32_t>(*klemme);
            if (fehlt(lngVon) || fehlt(lngNach))
                return;
            NetzObjekt o = netz.GetObjectByID(lngVon);
            const int16_t intNach = netz.GetObjectByID(lngNach)->ClassID();
            if (!VerbindungErlaubt(o->ClassID(), intNach))
                return ablehnen(QStringLiteral("Das Element %1 kann das Element %2 nicht speisen.").arg(lngVon).arg(lngNach));
            if (const auto it = speisung.find(lngNach); it != speisung.end())
                return ablehnen(QStringLiteral("Das Element %1 wird zweimal gespeist: über das Element %2 und über das "
                                               "Element %3.")
                                    .arg(lngNach)
                                    .arg(it->second)
                                    .arg(lngVon));
            if (o->ClassID() == klasse::Verteilung && !abgaengeBis(o, lngKlemme))
                return;
            if (!netz.Connect(lngVon, lngNach, lngKlemme))
                return ablehnen(
                    QStringLiteral("Das Element %1 kann nicht an Abgang %2 von Element %3 angeschlossen werden.")
                        .arg(lngNach)
                        .arg(lngKlemme)
                        .arg(lngVon));
            speisung.emplace(lngNach, lngVon);
        }))
        return abgelehnt();
    if (!schritt([&] { rs.Close(); }))
        return false;
    if (const QString strKreis = Speisekreis(speisung); !strKreis.isEmpty()) {
        ablehnen(strKreis);
        return abgelehnt();
    }

    // conductor assignments; a node's rows only restore its outlets, free ones at the end included
    if (!schritt([&] { oeffne(rs, cnn, QStringLiteral("Select * From Verschaltung Where SpgFallID = ?"), {vN}); }))
        return false;
    if (!jedeZeile(schritt, rs, strAbgelehnt, [&] {
            const auto objekt = ganzzahl("Verschaltung", "ObjektID", 1, kMaxID);
            const auto pen = objekt ? ganzzahl("Verschaltung", "PEN", INT16_MIN, INT16_MAX) : std::nullopt;
            const auto l1 = pen ? ganzzahl("Verschaltung", "L1", INT16_MIN, INT16_MAX) : std::nullopt;
            const auto l2 = l1 ? ganzzahl("Verschaltung", "L2", INT16_MIN, INT16_MAX) : std::nullopt;
            const auto l3 = l2 ? ganzzahl("Verschaltung", "L3", INT16_MIN, INT16_MAX) : std::nullopt;
            const auto klemme = l3 ? ganzzahl("Verschaltung", "Klemme", 1, INT32_MAX) : std::nullopt;
            if (!klemme)
                return;
            const int32_t lngObjektID = static_cast<int32_t>(*objekt);
            if (fehlt(lngObjektID))
                return;
            NetzObjekt o = netz.GetObjectByID(lngObjektID);
            const int16_t intClassID = o->ClassID();
            if (intClassID == klasse::Verteilung) {
                abgaengeBis(o, static_cast<int32_t>(*klemme));
                return;
            }
            if (intClassID != klasse::Netzeinspeisung && intClassID != klasse::Verbraucher
                && intClassID != klasse::Zweig)
                return ablehnen(QStringLiteral("Das Element %1 hat keine Leiterzuordnung; die Datei gibt ihm eine.")
                                    .arg(lngObjektID));
            const LeiterFlags ablnL{false, *l1 != 0, *l2 != 0, *l3 != 0};
            o->Set_Verschaltung(static_cast<int16_t>(*pen), ablnL, static_cast<int32_t>(*klemme));
        }))
        return abgelehnt();
    if (!schritt([&] { rs.Close(); }))
        return false;

    // branch contents, collected per branch; positions without a row stay empty. Each device sits in one
    // position of one branch. A branch may hold a second cable: it loads, and the check names the branch.
    if (!schritt([&] {
            oeffne(rs, cnn, QStringLiteral("Select * From ZweigObjekt Where SpgFallID = ? Order by ZweigID Asc"), {vN});
        }))
        return false;
    int32_t lngZweigID = -1;
    std::vector<int32_t> alngID(1, 0); // entry k - 1 holds position k
    std::vector<bool> belegt;          // positions of the current branch that have a row
    std::unordered_map<int32_t, std::pair<int32_t, int32_t>> geraetImZweig; // device -> its branch and position
    auto uebergib = [&] {
        if (lngZweigID > 0)
            netz.GetObjectByID(lngZweigID)->Set_ZweigObjects(alngID);
    };
    if (!jedeZeile(schritt, rs, strAbgelehnt, [&] {
            const auto zweig = ganzzahl("ZweigObjekt", "ZweigID", 1, kMaxID);
            const auto position = zweig ? ganzzahl("ZweigObjekt", "Position", 1, INT32_MAX) : std::nullopt;
            const auto objekt = position ? ganzzahl("ZweigObjekt", "ObjektID", INT32_MIN, kMaxID) : std::nullopt;
            if (!objekt)
                return;
            const int32_t lngZweig = static_cast<int32_t>(*zweig);
            const int32_t lngPosition = static_cast<int32_t>(*position);
            const int32_t lngObjektID = static_cast<int32_t>(*objekt);
            if (fehlt(lngZweig) || (lngObjektID > 0 && fehlt(lngObjektID)))
                return;
            if (netz.GetObjectByID(lngZweig)->ClassID() != klasse::Zweig)
                return ablehnen(QStringLiteral("Das Element %1 ist kein Zweig und kann keine Geräte tragen.").arg(lngZweig));
            if (lngPosition > clsZweig::MaxPositionen)
                return ablehnen(QStringLiteral("Der Zweig %1 soll eine Position %2 haben; ein Zweig hat höchstens %3 "
                                               "Positionen.")
                                    .arg(lngZweig)
                                    .arg(lngPosition)
                                    .arg(clsZweig::MaxPositionen));
            if (lngObjektID > 0) {
                if (!IstZweigGeraet(netz.GetObjectByID(lngObjektID)->ClassID()))
                    return ablehnen(
                        QStringLiteral("Der Zweig %1 soll das Element %2 tragen, das kein Gerät eines Zweigs "
                                       "ist.")
                            .arg(lngZweig)
                            .arg(lngObjektID));
                if (const auto it = geraetImZweig.find(lngObjektID); it != geraetImZweig.end())
                    return ablehnen(
                        QStringLiteral("Das Gerät %1 steht zweimal im Plan: in Position %2 des Zweigs %3 und "
                                       "in Position %4 des Zweigs %5.")
                            .arg(lngObjektID)
                            .arg(it->second.second)
                            .arg(it->second.first)
                            .arg(lngPosition)
                            .arg(lngZweig));
                geraetImZweig.emplace(lngObjektID, std::pair{lngZweig, lngPosition});
            }
            if (lngZweig != lngZweigID) {
                uebergib();
                alngID.assign(1, -1);
                belegt.assign(1, false);
                lngZweigID = lngZweig;
            }
            if (static_cast<size_t>(lngPosition) > alngID.size()) {
                alngID.resize(static_cast<size_t>(lngPosition), 0);
                belegt.resize(static_cast<size_t>(lngPosition), false);
            }
            if (belegt[static_cast<size_t>(lngPosition - 1)])
                return ablehnen(
                    QStringLiteral("Die Position %1 des Zweigs %2 ist zweimal belegt.").arg(lngPosition).arg(lngZweig));
            belegt[static_cast<size_t>(lngPosition - 1)] = true;
            alngID[static_cast<size_t>(lngPosition - 1)] = lngObjektID;
        }))
        return abgelehnt();
    if (!schritt([&] { uebergib(); }))
        return false;
    if (!schritt([&] { rs.Close(); }))
        return false;

    // element parameters; their results are not looked at, but an error they report ends the load
    for (const NetzObjekt& o : netz.colObjects.Elemente())
        if (!schritt([&] {
                if (hatElementZeile(o->ClassID()))
                    o->Load(cnn, lngSpgFallID);
            }))
            return false;
    // A negative resistance or length would make the run feed current instead of limiting it.
    for (const NetzObjekt& o : netz.colObjects.Elemente()) {
        if (!schritt([&] {
                if (o->ClassID() == klasse::Leitung)
                    ablehnen(UngueltigerLeitungswert(*objektAls<clsLeitung>(o)));
            }))
            return false;
        if (!strAbgelehnt.isEmpty())
            return abgelehnt();
    }

    QStringList ohneSchluessel;
    if (!schritt([&] { ohneSchluessel = GeladeneSchluesselAngleichen(cnn, netz); }))
        return false;
    MousePointerDefault();
    if (!ohneSchluessel.isEmpty())
        kp::MsgBox(SchutzGeraeteOhneSchluesselHinweis(ohneSchluessel), kp::mb::Information | kp::mb::OKOnly);
    return true;
}

// --- the functions the editor calls; by default the plan tables

namespace {

PlanTabellen projektdatei()
{
    PlanTabellen f;
    f.Speichern = [](const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngProjektID) {
        return PlanSpeichern(cnn, netz, lngProjektID);
    };
    f.Laden = [](const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngSpgFallID, const PlanLadeHooks& hooks) {
        return PlanLaden(cnn, netz, lngSpgFallID, hooks);
    };
    return f;
}

PlanTabellen& fns()
{
    static PlanTabellen f = projektdatei();
    return f;
}

} // namespace

const PlanTabellen& planTabellen()
{
    return fns();
}

void setPlanTabellen(PlanTabellen f)
{
    fns() = f.Speichern || f.Laden ? std::move(f) : projektdatei();
}
