// The inverter import (see modParvion.h).
#include "SpgFall/anwendung/modParvion.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/frmParvionImport.h"
#include "SpgFall/dialoge/VerbraucherKatalog.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraSchutz.h"
#include "interfaces/ISchutzDatenbank.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "platform/profile/Profile.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using kp::ado::Recordset;

namespace {

const QString kModul = QStringLiteral("modZkNetz");
// The largest power of one consumer unit the consumer dialog takes, and the longest run the cable
// dialog takes (it would cut a longer one to this length).
constexpr double kParvionLeistungMax = 1000000.0;
constexpr double kParvionLaengeMax = 1000.0;

void warnung(const QString& strText)
{
    kp::MsgBox(strText, kp::mb::Exclamation | kp::mb::OKOnly);
}

// A value of the file that is no number or outside what the plan can hold: refused before anything is built.
QString ungueltigText(const char* sektion, const char* schluessel, const QString& strWert, const QString& strGrund)
{
    return QStringLiteral("Fehler: Der Wert „%1“ von [%2] %3 ist ungültig: %4!")
        .arg(strWert, QString::fromUtf8(sektion), QString::fromUtf8(schluessel), strGrund);
}
void ungueltig(const char* sektion, const char* schluessel, const QString& strWert, const QString& strGrund)
{
    warnung(ungueltigText(sektion, schluessel, strWert, strGrund));
}

// True when the cable catalogue offers the installation method (compared as the cable dialog does).
bool kenntVerlegeart(ILintaro& lintaro, const QString& strVerlegeArt)
{
    QComboBox liste;
    lintaro.ComboRefVA(&liste);
    for (int i = 0; i < liste.count(); ++i)
        if (liste.itemText(i).trimmed() == strVerlegeArt)
            return true;
    return false;
}

// The largest cross-section of the cable catalogue, in mm²; 0 when it lists none.
double groessterQuerschnitt(ILintaro& lintaro)
{
    QComboBox liste;
    lintaro.ComboQuerschnitte(&liste);
    double dblMax = 0;
    for (int i = 0; i < liste.count(); ++i)
        dblMax = std::max(dblMax, liste.itemData(i).toDouble());
    return dblMax;
}

// Runs f when the scope is left, whichever way.
class Nachher {
public:
    explicit Nachher(std::function<void()> f) : m_f(std::move(f)) {}
    ~Nachher()
    {
        try {
            m_f();
        } catch (...) {
        }
    }
    Nachher(const Nachher&) = delete;
    Nachher& operator=(const Nachher&) = delete;

private:
    std::function<void()> m_f;
};

// What the import has added to the plan so far; removed again unless the import completes.
class Bauliste {
public:
    explicit Bauliste(clsNetz& netz) : m_netz(netz) {}
    ~Bauliste()
    {
        if (!m_fertig)
            entferne();
    }
    void merke(int32_t lngID) { m_ids.push_back(lngID); }
    void fertig() { m_fertig = true; }

private:
    void entferne() noexcept
    {
        for (auto it = m_ids.rbegin(); it != m_ids.rend(); ++it) {
            try {
                const NetzObjekt o = m_netz.FindObject(*it);
                if (!o)
                    continue;
                const int16_t c = o->ClassID();
                // Branch, node and consumer hang in the tree: take them off their feed first.
                if (c == klasse::Zweig || c == klasse::Verteilung || c == klasse::Verbraucher) {
                    int32_t lngIn = -1, lngKlemme = -1;
                    if (o->Get_ConnectionIN(lngIn, lngKlemme) && lngIn > 0)
                        m_netz.Disconnect(*it);
                }
                m_netz.colObjects.Remove(*it);
            } catch (...) {
            }
        }
    }
    clsNetz& m_netz;
    std::vector<int32_t> m_ids;
    bool m_fertig = false;
};

} // namespace

std::optional<double> ParvionZahl(const QString& strWert)
{
    // One separator at most: with two, one of them would have to group digits, and which one is which
    // depends on the program that wrote the file.
    QString s = strWert.trimmed();
    if (s.count(QLatin1Char(',')) + s.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression muster(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!muster.match(s).hasMatch())
        return std::nullopt;
    const QByteArray text = s.toLatin1();
    const char* anfang = text.constData() + (text.startsWith('+') ? 1 : 0);
    const char* ende = text.constData() + text.size();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(anfang, ende, v);
    if (ec != std::errc() || ptr != ende || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double ParvionLeistung(int16_t intTyp, double dblImax, double dblKatalog)
{
    if (intTyp == 2)
        return 230.0 * dblImax;
    if (intTyp == 3)
        return std::sqrt(3.0) * 400.0 * dblImax;
    return dblKatalog;
}

bool Import_Parvion(const std::shared_ptr<kp::IObject>& oLintaro, int32_t lngID, int32_t lngAbgang,
                    const QString& strDatei)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("Import_Parvion"));
    if (!oNetzGlobal) {
        trap.report(kp::RuntimeError(kp::err::NoObject, kModul));
        return false;
    }
    clsNetz& netz = *oNetzGlobal;
    // A file that cannot be read would import as one without any key: nothing is built.
    QByteArray abytDatei;
    {
        QFile f(NativePfad(strDatei));
        if (!f.open(QIODevice::ReadOnly)) {
            warnung(QStringLiteral("Fehler: Die Datei „%1“ kann nicht gelesen werden!").arg(strDatei));
            return false;
        }
        abytDatei = f.readAll();
    }
    // Keys that are missing or empty take their defaults; the user is told which.
    QStringList astrFehlend;
    auto lies = [&](const char* sektion, const char* schluessel, const QString& vorgabe) {
        const QString strSektion = QString::fromUtf8(sektion), strSchluessel = QString::fromUtf8(schluessel);
        const std::optional<QString> v = kp::profile::readString(NativePfad(strDatei), strSektion, strSchluessel);
        if (!v || v->isEmpty())
            astrFehlend << QStringLiteral("[%1] %2").arg(strSektion, strSchluessel);
        return GetIniString(strDatei, strSektion, strSchluessel, vorgabe);
    };
#define SCHRITT(...)                                                                                               \
    if (!trap.step([&] { __VA_ARGS__; }))                                                                            \
    return false

    // A numeric key whose value is no number is refused by its name (the first such one), after reading.
    QString strKeineZahl;
    auto zahl = [&](const char* sektion, const char* schluessel, const QString& vorgabe, QString* strText = nullptr) {
        const QString strWert = lies(sektion, schluessel, vorgabe);
        if (strText)
            *strText = strWert;
        const std::optional<double> v = ParvionZahl(strWert);
        if (!v && strKeineZahl.isEmpty())
            strKeineZahl = ungueltigText(sektion, schluessel, strWert, QStringLiteral("er ist keine Zahl"));
        return v.value_or(0.0);
    };

    // 1. The file's keys in their order.
    QString strProjekt, strAnlage, strVA_RV, strLeitungTyp, strImax, strLaenge, strQuerschnitt;
    int32_t lngWechselrichter = 0, lngLeitungen = 0;
    double dblImax = 0, dblLaenge = 0, dblQuerschnitt = 0;
    int16_t intTyp = 0, intAdern = 0;
    SCHRITT(strProjekt = lies("Allgemein", "Projekt", QString()).trimmed());
    SCHRITT(strAnlage = lies("Allgemein", "Anlage", QString()).trimmed());
    SCHRITT(lngWechselrichter = kp::CLng(zahl("Anzahl", "Wechselrichter", QStringLiteral("1"))));
    SCHRITT(lngLeitungen = kp::CLng(zahl("Anzahl", "Leitungen", QStringLiteral("1"))));
    SCHRITT(dblImax = zahl("Wechselrichter", "Imax", QStringLiteral("0"), &strImax));
    SCHRITT(intTyp = kp::CInt(zahl("Wechselrichter", "Typ", QStringLiteral("0"))));
    SCHRITT(dblLaenge = zahl("Leitung", "Länge", QStringLiteral("0"), &strLaenge));
    bool blnOhneQuerschnitt = false; // the key is missing or empty, and its default "0" is no cross-section
    SCHRITT(const qsizetype n = astrFehlend.size();
            dblQuerschnitt = zahl("Leitung", "Querschnitt", QStringLiteral("0"), &strQuerschnitt);
            blnOhneQuerschnitt = astrFehlend.size() > n);
    SCHRITT(intAdern = kp::CInt(zahl("Leitung", "Adern", QStringLiteral("0"))));
    SCHRITT(strVA_RV = lies("Leitung", "VA_RV", QString()));
    SCHRITT(strLeitungTyp = lies("Leitung", "Typ", QString()));
    if (!strKeineZahl.isEmpty()) {
        warnung(strKeineZahl);
        return false;
    }
    QString strName;
    if (!strProjekt.isEmpty() && !strAnlage.isEmpty())
        strName = strProjekt + QStringLiteral(" / ") + strAnlage;
    else if (!strProjekt.isEmpty() || !strAnlage.isEmpty())
        strName = strProjekt.isEmpty() ? strAnlage : strProjekt;
    else
        strName = QStringLiteral("Solaranlage");
    // Fewer than one unit would make a negative load, fewer than one cable an open circuit.
    if (lngWechselrichter < 1) {
        warnung(QStringLiteral("Fehler: Die Anzahl der Wechselrichter (%1) ist ungültig!").arg(lngWechselrichter));
        return false;
    }
    if (lngLeitungen < 1) {
        warnung(QStringLiteral("Fehler: Die Anzahl der Leitungen (%1) ist ungültig!").arg(lngLeitungen));
        return false;
    }
    // Values the elements cannot hold, or the cable dialog would cut to its limits, are refused.
    if (!(dblImax >= 0.0)) {
        ungueltig("Wechselrichter", "Imax", strImax, QStringLiteral("ein Strom kann nicht negativ sein"));
        return false;
    }
    if (!(std::abs(ParvionLeistung(intTyp, dblImax, 0.0)) <= kParvionLeistungMax)) {
        ungueltig("Wechselrichter", "Imax", strImax,
                  QStringLiteral("er ergibt mehr als 1.000.000 W je Wechselrichter"));
        return false;
    }
    if (!(dblLaenge >= 0.0 && dblLaenge <= kParvionLaengeMax)) {
        ungueltig("Leitung", "Länge", strLaenge, QStringLiteral("zulässig sind 0 bis 1000 m"));
        return false;
    }
    if (!(dblQuerschnitt >= 0.0)) {
        ungueltig("Leitung", "Querschnitt", strQuerschnitt, QStringLiteral("ein Querschnitt kann nicht negativ sein"));
        return false;
    }
    // A conductor without a cross-section carries nothing, and one beyond the catalogue has no data.
    if (dblQuerschnitt == 0.0) {
        if (blnOhneQuerschnitt)
            warnung(QStringLiteral("Fehler: Der Wert von [Leitung] Querschnitt fehlt: eine Leitung braucht einen "
                                   "Querschnitt!"));
        else
            ungueltig("Leitung", "Querschnitt", strQuerschnitt,
                      QStringLiteral("eine Leitung braucht einen Querschnitt"));
        return false;
    }
    auto lintaro = kp::query<ILintaro>(oLintaro);
    double dblQuerschnittMax = 0;
    SCHRITT(if (!lintaro) kp::raise(kp::err::NoObject, kModul); dblQuerschnittMax = groessterQuerschnitt(*lintaro));
    if (dblQuerschnittMax > 0.0 && dblQuerschnitt > dblQuerschnittMax) {
        ungueltig("Leitung", "Querschnitt", strQuerschnitt,
                  QStringLiteral("der Leitungskatalog reicht bis %1 mm²").arg(kp::CStr(dblQuerschnittMax)));
        return false;
    }
    // 13. The catalogue's cable type (the type name reaches it as a bound value).
    QString strBauartID;
    SCHRITT(if (!lintaro) kp::raise(kp::err::NoObject, kModul);
            lintaro->PARVIONGetKabelBauart(strLeitungTyp, intAdern, dblQuerschnitt, strBauartID));
    // Missing keys, text that is no UTF-8 (then the whole file is read as Windows-1252, and a key written
    // in UTF-8 elsewhere in it is not found) and a cable the catalogue has no type for: one note, and the
    // import goes on with what it read.
    const QStringList astrKeinUtf8 = ParvionZeilenOhneUtf8(abytDatei);
    if (!astrFehlend.isEmpty() || !astrKeinUtf8.isEmpty() || strBauartID.isEmpty()) {
        QString strHinweis = QStringLiteral("Hinweis zur Importdatei:");
        if (!astrFehlend.isEmpty())
            strHinweis += QStringLiteral("\r\nFolgende Angaben fehlen oder sind leer, es gelten ihre Vorgabewerte: ") +
                          astrFehlend.join(QStringLiteral(", "));
        if (!astrKeinUtf8.isEmpty())
            strHinweis += QStringLiteral("\r\nFolgende Angaben sind kein gültiger UTF-8-Text, die Datei wurde als "
                                         "Windows-1252 gelesen: ") +
                          astrKeinUtf8.join(QStringLiteral(", "));
        if (strBauartID.isEmpty())
            strHinweis +=
                QStringLiteral("\r\nFür die Leitung „%1“ (Typ, Adern und Querschnitt der Datei) kennt der "
                               "Leitungskatalog keine Leitungsart: sie wird ohne Leitungsart, mit R = X = 0 Ω "
                               "und dem zulässigen Strom 0 A angelegt. Wählen Sie ihre Leitungsart im Dialog "
                               "der Leitung.")
                    .arg(QStringLiteral("%1 %2 × %3 mm²")
                             .arg(strLeitungTyp.trimmed())
                             .arg(intAdern)
                             .arg(kp::CStr(dblQuerschnitt))
                             .trimmed());
        kp::MsgBox(strHinweis, kp::mb::Exclamation | kp::mb::OKOnly, QStringLiteral("KorvalPro"));
    }

    Bauliste bau(netz);
    // 2. The outlet's conductor assignment.
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    SCHRITT(netz.GetObjectByID(lngID)->Get_Verschaltung(intPEN, ablnL, lngAbgang));

    // 3. Branch.
    int32_t lngZweig = -1;
    SCHRITT(lngZweig = netz.AddObject(klasse::Zweig, QString(), -1));
    if (lngZweig < 1) {
        warnung(QStringLiteral("Fehler: Das Zweigobjekt konnte nicht erstellt werden!"));
        return false;
    }
    bau.merke(lngZweig);
    bool blnOk = false;
    SCHRITT(blnOk = netz.Connect(lngID, lngZweig, lngAbgang));
    if (!blnOk) {
        warnung(QStringLiteral("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!"));
        return false;
    }

    // 4. End node.
    int32_t lngKnoten = -1;
    SCHRITT(lngKnoten = netz.AddObject(klasse::Verteilung, QStringLiteral("Solarnalage"), -1));
    if (lngKnoten < 1) {
        warnung(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht erstellt werden!"));
        return false;
    }
    bau.merke(lngKnoten);
    SCHRITT(netz.GetObjectByID(lngKnoten)->AddAbgang());
    blnOk = false;
    SCHRITT(blnOk = netz.Connect(lngZweig, lngKnoten, 1));
    if (!blnOk) {
        warnung(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht angeschlossen werden!"));
        return false;
    }

    // 5. Consumer.
    int32_t lngVerbraucher = -1;
    SCHRITT(lngVerbraucher = netz.AddObject(klasse::Verbraucher, QString(), -1));
    if (lngVerbraucher < 1) {
        warnung(QStringLiteral("Fehler: Parvion-Verbraucher konnte nicht erstellt werden!"));
        return false;
    }
    bau.merke(lngVerbraucher);
    ObjRef<clsVerbraucher> oVerbraucher;
    SCHRITT(oVerbraucher = objektAls<clsVerbraucher>(netz.GetObjectByID(lngVerbraucher)));

    // 6. The catalogue's template row 200.
    kp::ado::ConnectionPtr cnnKatalog;
    if (verbraucherkatalog::OpenVerbraucherDB(cnnKatalog)) {
        Recordset rs;
        // Closed however the block is left.
        Nachher zu([&] {
            rs.Close();
            cnnKatalog->Close();
        });
        auto d = [&](const char* feld) { return ZahlAuslesen(rs.value(QString::fromLatin1(feld)), 0.0); };
        auto b = [&](const char* feld) { return ZahlAuslesen(rs.value(QString::fromLatin1(feld)), 0.0) != 0.0; };
        SCHRITT(rs.Open(QStringLiteral("Select * ") + QStringLiteral("From VERBRAUCHERTAB ") +
                            QStringLiteral("Where ID =  200"),
                        cnnKatalog, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly));
        SCHRITT(oVerbraucher->Set_PNenn(d("P_Default")));
        SCHRITT(oVerbraucher->Set_QNenn(d("Q_Default")));
        SCHRITT(oVerbraucher->Set_Steckdose(b("Steckdose_Default")));
        SCHRITT(oVerbraucher->Set_Cos(d("Cos_Default")));
        SCHRITT(oVerbraucher->Set_AnlaufStrom(d("Anlaufstrom_Default")));
        SCHRITT(oVerbraucher->Set_AnlaufCos(d("ANLAUFCOS_Default")));
        SCHRITT(oVerbraucher->Set_Anlauf(b("ANLAUF_Default")));
        SCHRITT(oVerbraucher->Set_Anforderung(Auslesen(rs.value(QStringLiteral("ANFORDERUNG_Default"))).trimmed()));
        SCHRITT(oVerbraucher->Set_Schutzpegel(d("SCHUTZPEGEL_Default")));
        SCHRITT(oVerbraucher->Set_KonstLeistung(b("KONSTLEISTUNG")));
        SCHRITT(oVerbraucher->Set_Sternpunkt(b("STERNPUNKT")));
        SCHRITT(oVerbraucher->Set_Last(b("Last")));
        SCHRITT(oVerbraucher->Set_Uess(b("uess")));
    }

    // 7. Consumer data of the file.
    SCHRITT(oVerbraucher->setName(strName));
    SCHRITT(oVerbraucher->Set_Titel(QStringLiteral("Solaranlage")));
    SCHRITT(oVerbraucher->Set_Anzahl(kp::CInt(std::min<int32_t>(lngWechselrichter, 100))));
    SCHRITT(oVerbraucher->Set_PNenn(ParvionLeistung(intTyp, dblImax, oVerbraucher->Get_PNenn())));

    // 8.
    blnOk = false;
    SCHRITT(blnOk = netz.Connect(lngKnoten, lngVerbraucher, 1));
    if (!blnOk) {
        warnung(QStringLiteral("Fehler: Parvion-Verbraucher konnte nicht an die Verteilung angeschlossen werden!"));
        return false;
    }

    // 9. and 10. Fuse, chosen for the current of one inverter.
    std::vector<int32_t> alngID(3, -1);
    int32_t lngNeu = -1;
    NetzObjekt oNeu;
    SCHRITT(oNeu = netz.CreateObject(klasse::Sicherung, QString(), -1); lngNeu = netz.InsertObject(oNeu));
    if (lngNeu < 0) {
        warnung(QStringLiteral("Fehler: die Sicherung konnte dem Netz nicht hinzugefügt werden!"));
        return false;
    }
    bau.merke(lngNeu);
    alngID[0] = lngNeu;
    ObjRef<clsSicherung> oSicherung;
    SCHRITT(oSicherung = objektAls<clsSicherung>(oNeu));
    auto* db = kp::query<ISchutzDatenbank>(oSchutz.get());
    auto* katalog = kp::query<ISchutzParvion>(oSchutz.get());
    if (db && katalog && db->OpenKennlinienDatabase(ProgrammPfad())) {
        Nachher zu([db] { db->CloseKennlinienDatabase(); });
        QString strBauform;
        double dblNennstrom = 0;
        long lngSicherungID = 0;
        bool blnGefunden = false;
        SCHRITT(blnGefunden = katalog->PARVIONFindParamByImin(oSicherung->Geraetekennung(), dblImax, QStringLiteral("gL"),
                                                              strBauform, dblNennstrom, lngSicherungID));
        if (blnGefunden) {
            SCHRITT(oSicherung->setBauform(strBauform));
            SCHRITT(oSicherung->setCharakteristik(QStringLiteral("gL")));
            SCHRITT(oSicherung->setNennstrom(dblNennstrom));
            // Without its key no check could judge the fuse.
            SCHRITT(oSicherung->setSicherungID(static_cast<int32_t>(lngSicherungID)));
        }
    }

    // 11. Meter.
    lngNeu = -1;
    SCHRITT(oNeu = netz.CreateObject(klasse::Zaehler, QString(), -1); lngNeu = netz.InsertObject(oNeu));
    if (lngNeu < 0) {
        warnung(QStringLiteral("Fehler: Zähler konnte dem Netz nicht hinzugefügt werden!"));
        return false;
    }
    bau.merke(lngNeu);
    alngID[1] = lngNeu;
    SCHRITT(objektAls<clsZaehler>(oNeu)->intTyp = 0);

    // 12. Cable.
    lngNeu = -1;
    SCHRITT(oNeu = netz.CreateObject(klasse::Leitung, QString(), -1); lngNeu = netz.InsertObject(oNeu));
    if (lngNeu < 0) {
        warnung(QStringLiteral("Fehler: Leitung konnte dem Netz nicht hinzugefügt werden!"));
        return false;
    }
    bau.merke(lngNeu);
    alngID[2] = lngNeu;
    ObjRef<clsLeitung> oLeitung;
    SCHRITT(oLeitung = objektAls<clsLeitung>(oNeu));

    // 14. (the cable type was looked up before the note)
    if (lngLeitungen > 13)
        lngLeitungen = 13;

    // 15. The branch's devices.
    SCHRITT(netz.GetObjectByID(lngZweig)->Set_ZweigObjects(alngID));

    // 16. Conductor assignment of branch and consumer.
    int n = 0, k = 0;
    for (int i = 3; i >= 1; --i) {
        if (ablnL[i]) {
            ++n;
            k = i;
        }
    }
    LeiterFlags ablnNeu{};
    int32_t lngVerbraucherID = 200;
    if (intAdern == 3) {
        ablnNeu = {false, true, true, true};
        lngVerbraucherID = 201;
        if (n < 3)
            kp::MsgBox(QStringLiteral("Die Zuordnung der Leiteranschlüsse ist fehlerhaft. Überprüfen und Ändern Sie "
                                      "die Anschlüsse des übergeordneten Zweiges."),
                       kp::mb::OKOnly, QStringLiteral("KorvalPro"));
    } else {
        SCHRITT(if (k < 1) kp::raise(kp::err::Subscript, kModul,
                                     QStringLiteral("Der Abgang hat keinen Außenleiter, an den der Wechselrichter "
                                                    "angeschlossen werden kann."));
                ablnNeu[k] = true);
        if (n > 1)
            kp::MsgBox(QStringLiteral("Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L") +
                           QString::number(k) +
                           QStringLiteral(" wird benutzt. Sie können die Anschlusszuordnung in der Dialogbox des "
                                          "Zweiges ändern."),
                       kp::mb::OKOnly, QStringLiteral("KorvalPro"));
    }
    SCHRITT(oVerbraucher->Set_VerbraucherID(lngVerbraucherID));
    SCHRITT(oVerbraucher->Set_SymbolID(49));
    SCHRITT(netz.GetObjectByID(lngZweig)->Set_Verschaltung(intPEN, ablnNeu, 1));
    SCHRITT(oVerbraucher->Set_Verschaltung(intPEN, ablnNeu, 1));

    // 17. Electrical data of the run, computed by the cable component without its dialog. The other
    // program's "A1" and "B1" stand for "A" and "B" of catalogues that name their methods so; a method
    // the catalogue offers passes unchanged.
    QString strVerlegeArt = strVA_RV;
    const QString strErsatz = strVA_RV == QLatin1String("A1")   ? QStringLiteral("A")
                              : strVA_RV == QLatin1String("B1") ? QStringLiteral("B")
                                                                : QString();
    if (!strErsatz.isEmpty() && lintaro)
        SCHRITT(if (!kenntVerlegeart(*lintaro, strVA_RV) && kenntVerlegeart(*lintaro, strErsatz)) strVerlegeArt =
                    strErsatz);
    int nNeu = 0;
    for (int i = 1; i <= 3; ++i)
        nNeu += ablnNeu[i] ? 1 : 0;
    const int16_t intBetriebsart = nNeu == 1 ? 2 : static_cast<int16_t>(nNeu);
    double dblR = 0, dblX = 0, dblR0 = 0, dblX0 = 0, dblStromZul = 0;
    int32_t lngTempUmg = 20, lngStromkreise = 1, lngAnordnung = 0, lngAnzahl = lngLeitungen;
    // Without a cable type the component has nothing to compute (it would fill in a type of its own).
    if (!strBauartID.isEmpty())
        SCHRITT(lintaro->FormularKabelparamauswahl(strBauartID, dblQuerschnitt, dblLaenge, dblR, dblX, dblR0, dblX0,
                                               strVerlegeArt, lngTempUmg, lngStromkreise, lngAnordnung, dblStromZul,
                                               lngAnzahl, intBetriebsart, -1, true));
    SCHRITT(oLeitung->Set_Parameter(dblR, dblX, dblR0, dblX0));
    SCHRITT(oLeitung->Set_Leitungtyp(strBauartID, dblQuerschnitt, dblLaenge, lngAnzahl));
    SCHRITT(oLeitung->Set_Parameter2(strVerlegeArt, lngTempUmg, lngStromkreise, 0, dblStromZul));
#undef SCHRITT
    // A step the user chose to leave has already returned; one skipped with "go on" still counts as built.
    bau.fertig();
    return true;
}

void ParvionImportBefehl(ctlNetz& ctl, QAction* mnuParvionImport)
{
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmSpannungsfall"), QStringLiteral("mnuParvionImport_Click"));
    double dblUn = 0;
    if (!trap.step([&] {
            if (!oNetzGlobal)
                kp::raise(kp::err::NoObject, QStringLiteral("frmSpannungsfall"));
            dblUn = oNetzGlobal->Un();
        }))
        return;
    if (!(dblUn >= 396.0 && dblUn <= 404.0)) {
        kp::MsgBox(QStringLiteral("Parvion-Import nicht möglich! Nennspannung=") + kp::CStr(dblUn) + QStringLiteral(" V"),
                   kp::mb::OKOnly, QStringLiteral("KorvalPro"));
        return;
    }
    const QString strVerzeichnis = QDir::currentPath();
    kp::DateiDialogAufruf a;
    a.strStartordner = ProgrammPfad(QStringLiteral("\\Daten"));
    a.strFilter = QStringLiteral("Parvion (*.cfg)|*.cfg");
    const std::optional<QString> wahl = kp::DateiDialog(a);
    if (!wahl || wahl->isEmpty())
        return;
    const QString strDatei = *wahl;
    QDir::setCurrent(strVerzeichnis);

    auto dlg = std::make_unique<frmParvionImport>();
    if (!trap.step([&] { dlg->Init(strDatei); }))
        return;
    kp::ShowModal(*dlg);
    if (!dlg->blnStart)
        return;
    int32_t lngID = -1, lngZusatz = 0;
    ctl.GetSelectObject(lngID, lngZusatz);
    dlg.reset();
    bool blnOk = false;
    if (!trap.step([&] { blnOk = Import_Parvion(ctl.Umgebung().oLintaro, lngID, lngZusatz, strDatei); }))
        return;
    if (blnOk) {
        ctl.setStatusAktuell(false);
        ctl.setChanged(true);
        ctl.NetzZeichnen();
        kp::MsgBox(QStringLiteral("Parvion-Import erfolgreich!"), kp::mb::OKOnly, QStringLiteral("KorvalPro"));
        if (mnuParvionImport)
            mnuParvionImport->setEnabled(false);
    } else {
        kp::MsgBox(QStringLiteral("Parvion-Import fehlgeschlagen!"), kp::mb::OKOnly, QStringLiteral("KorvalPro"));
    }
}
