// Identity, version, template copy and schema upgrade of project database files (see modZkNetzDatenbank.h).
#include "SpgFall/anwendung/modZkNetzDatenbank.h"

#include "SpgFall/SpgFallGlobals.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QFile>
#include <optional>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStringList>
#include <array>
#include <exception>
#include <filesystem>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;
using kp::ado::RecordsetPtr;

namespace {

const QString kModul = QStringLiteral("modZkNetz");
constexpr long errNull = 94;

bool oeffne(const QString& strDatei, ConnectionPtr& cnn)
{
    return ADO_Open_AccessDatabase(strDatei, cnn, QString(), QString(), QString(), false);
}

void schliesse(ConnectionPtr& cnn) noexcept
{
    try {
        if (cnn)
            cnn->Close();
    } catch (...) {
    }
    cnn.reset();
}

RecordsetPtr programmZeile(const ConnectionPtr& cnn, const QString& strEintrag)
{
    // The entry is one of two fixed keys; a failing open is a run-time error for the trap.
    auto rs = std::make_shared<Recordset>();
    rs->CursorLocation_ = kp::ado::adUseClient;
    rs->Open(ADO_SelectText(QStringLiteral("Programm"), QStringLiteral("*"), QStringLiteral("Eintrag = ?"), QString()),
             {QVariant(strEintrag)}, cnn, kp::ado::adOpenStatic, kp::ado::adLockPessimistic);
    return rs;
}

// --- the upgrade's statements

QString text(int n)
{
    return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(n);
}
// A yes/no column: never Null, so that the element loaders accept every row of an upgraded file.
const QString kLogical = QStringLiteral("SMALLINT NOT NULL DEFAULT 0");

std::vector<Angleichung> baueAnweisungen()
{
    std::vector<Angleichung> a;
    auto schema = [&](const char* schritt, const QString& sql) {
        a.push_back({QString::fromLatin1(schritt), Angleichung::Schema, sql});
    };
    auto spalte = [&](const char* schritt, const char* tabelle, const char* name, const QString& typ) {
        schema(schritt, QStringLiteral("Alter Table %1 add Column %2 %3").arg(QLatin1String(tabelle), QLatin1String(name), typ));
    };
    const QString lng = QStringLiteral("INTEGER");
    const QString dbl = QStringLiteral("REAL");

    spalte("1.0.1", "LEITUNG", "Anzahl", lng);
    schema("1.0.1", QStringLiteral("Create Table STUECKLISTE (ProjektID INTEGER, Ort_Anlage1 %1, Ort_Anlage2 %1, "
                                   "Bezeichnung %1, Daten %1, Menge %1, PositionNr INTEGER)")
                        .arg(text(255)));

    spalte("1.0.5", "SPGFALL", "Un", dbl);
    spalte("1.0.5", "SPGFALL", "Ub", dbl);
    spalte("1.0.5", "SPGFALL", "Netz_System", text(5));
    for (const char* c : {"TT_RA", "Netz_SkQ", "Trafo_Ur", "Trafo_Sr", "Trafo_uk", "Trafo_Pk"})
        spalte("1.0.5", "SPGFALL", c, dbl);
    schema("1.0.5", QStringLiteral("Alter Table SPGFALL drop Column Unenn"));
    schema("1.0.5", QStringLiteral("Alter Table SPGFALL drop Column Uref"));

    schema("1.0.6", QStringLiteral("Create Table SICHERUNG (SPGFALLID INTEGER NOT NULL, OBJEKTID INTEGER NOT NULL, "
                                   "BAUFORM %1, CHARAKTERISTIK %2, SICHERUNGID INTEGER, NENNSTROM REAL)")
                        .arg(text(16), text(50)));
    // Only rows not converted yet: a file half converted by an earlier program run keeps one row per device.
    auto sicherung = [&](const char* tabelle, const QString& werte, const QString& bedingung) {
        const QString t = QLatin1String(tabelle);
        QString sql = QStringLiteral("Insert into SICHERUNG (SPGFALLID, OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, "
                                     "NENNSTROM) select SPGFALLID, OBJEKTID, %1 from %2 where ")
                          .arg(werte, t);
        if (!bedingung.isEmpty())
            sql += bedingung + QStringLiteral(" and ");
        sql += QStringLiteral("not exists (select 1 from SICHERUNG s where s.SPGFALLID = %1.SPGFALLID and "
                              "s.OBJEKTID = %1.OBJEKTID)")
                   .arg(t);
        a.push_back({QStringLiteral("1.0.6"), Angleichung::Sicherungen, sql});
    };
    struct Bauform {
        const char* name;
        std::vector<int> stroeme;
    };
    const Bauform nh[] = {
        {"NH00", {6}},
        {"NH0", {10, 16, 20, 25, 32, 35, 40, 50, 63, 80, 100, 125, 160, 200}},
        {"NH1", {224, 250}},
        {"NH2", {315, 355, 400}},
        {"NH3", {500, 630}},
        {"NH4", {800, 1000, 1250}},
    };
    for (const char* tabelle : {"HAK", "SICHERUNGNH"})
        for (const Bauform& b : nh)
            for (int i : b.stroeme)
                sicherung(tabelle, QStringLiteral("'%1', 'gL', SICHERUNGID, IBEMESSUNG").arg(QLatin1String(b.name)),
                          QStringLiteral("IBEMESSUNG=%1").arg(i));
    sicherung("SICHERUNGLS", QStringLiteral("'LS', 'B', SICHERUNGID, IBEMESSUNG"), QString());
    sicherung("FI", QStringLiteral("'FI', 'FI', 68, 0.01"), QStringLiteral("STROM=10"));
    sicherung("FI", QStringLiteral("'FI', 'FI', 67, 0.03"), QStringLiteral("STROM=30"));
    sicherung("FI", QStringLiteral("'FI', 'FI', 69, 0.3"), QStringLiteral("STROM=300"));

    spalte("1.0.7", "VERBRAUCHER", "Titel", text(50));
    spalte("1.0.7", "VERBRAUCHER", "VerbraucherID", lng);
    spalte("1.0.7", "VERBRAUCHER", "SymbolID", lng);
    for (const char* c : {"TypLast", "TypUess", "Sternpunkt", "KonstLeistung", "Steckdose"})
        spalte("1.0.7", "VERBRAUCHER", c, kLogical);
    for (const char* c : {"Cos", "AnlaufStrom", "AnlaufCos"})
        spalte("1.0.7", "VERBRAUCHER", c, dbl);
    spalte("1.0.7", "VERBRAUCHER", "Anlauf", kLogical);
    spalte("1.0.7", "VERBRAUCHER", "An", kLogical);
    spalte("1.0.7", "VERBRAUCHER", "Anforderung", text(8));
    spalte("1.0.7", "VERBRAUCHER", "Schutzpegel", dbl);
    // Old consumer type number -> id of the consumer catalogue entry.
    const int katalog[47] = {1,  2,  3,  12, 44, 25, 26, 17, 9,  20, 41, 21, 8,  18, 19, 22,
                             10, 40, 11, 16, 23, 24, 29, 5,  27, 28, 31, 7,  32, 33, 4,  35,
                             36, 37, 38, 34, 13, 14, 15, 39, 30, 30, 43, 6,  45, 46, 42};
    for (int t = 0; t <= 46; ++t)
        a.push_back({QStringLiteral("1.0.7"), Angleichung::Verbraucher,
                     QStringLiteral("Update Verbraucher set VerbraucherID=%1,SymbolID=Typ where Typ=%2").arg(katalog[t]).arg(t)});
    a.push_back({QStringLiteral("1.0.7"), Angleichung::TypEntfernen, QStringLiteral("Alter Table VERBRAUCHER drop Column Typ")});

    spalte("1.0.10", "SPGFALL", "U_zul", dbl);
    spalte("1.0.10", "PROJEKT", "Gewerbebau", kLogical);
    schema("1.0.10", QStringLiteral("Update SPGFALL Set U_zul=3"));
    schema("1.0.10", QStringLiteral("Update Verbraucher Set An=-1"));

    schema("1.0.11", QStringLiteral("Update Verbraucher Set TypLast=-1 where SymbolID < 47"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set TypLast=-1 where SymbolID = 48"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set TypUess=-1 where SymbolID = 47"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set KonstLeistung=-1 where SymbolID = 25"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set Steckdose=-1 where SymbolID in "
                                    "(6,35,44,17,45,22,10,8,46,16,18,21,20,42,11,13,36)"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set Sternpunkt=-1 where SymbolID in "
                                    "(42,31,22,40,26,28,29,9,0,35,21,46,10,17,39,34,33,32,44,11,13,7,19,38,37,18,16,6,"
                                    "45,36,3,8,15,43,20,30,27)"));

    schema("1.0.12", QStringLiteral("Update Verbraucher Set AN =-1"));
    return a;
}

const char* const kSchritte[] = {"1.0.1", "1.0.5", "1.0.6", "1.0.7", "1.0.10", "1.0.11", "1.0.12"};

// Runs the statements of one part of a step through FuehreSQLAus; their results are not looked at.
void fuehreTeilAus(const ConnectionPtr& cnn, const QString& strSchritt, Angleichung::Teil teil)
{
    for (const Angleichung& a : AngleichungsAnweisungen())
        if (a.teil == teil && a.strSchritt == strSchritt)
            FuehreSQLAus(cnn, a.strSQL);
}

bool rechneUm(const ConnectionPtr& cnn, const QString& strProc, const QString& strSchritt, Angleichung::Teil teil)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, strProc);
    return trap.step([&] {
        if (!cnn)
            kp::raise(kp::err::NoObject);
        fuehreTeilAus(cnn, strSchritt, teil);
    }) && !trap.failed();
}

} // namespace

const std::vector<Angleichung>& AngleichungsAnweisungen()
{
    static const std::vector<Angleichung> a = baueAnweisungen();
    return a;
}

const std::vector<QString>& AngleichungsIndizes()
{
    static const std::vector<QString> i = {
        QStringLiteral("Create Index If Not Exists Projekt_ModulID On Projekt (ModulID)"),
        QStringLiteral("Create Index If Not Exists SpgFall_ProjektID On SpgFall (ProjektID)"),
        QStringLiteral("Create Index If Not Exists Objekt_SpgFallID On Objekt (SpgFallID, ObjektID)"),
        QStringLiteral("Create Index If Not Exists Verbindung_SpgFallID On Verbindung (SpgFallID)"),
        QStringLiteral("Create Index If Not Exists Verschaltung_SpgFallID On Verschaltung (SpgFallID)"),
        QStringLiteral("Create Index If Not Exists ZweigObjekt_SpgFallID On ZweigObjekt (SpgFallID, ZweigID)"),
        QStringLiteral("Create Index If Not Exists Verbraucher_Objekt On Verbraucher (SpgFallID, objektid)"),
        QStringLiteral("Create Index If Not Exists Leitung_Objekt On Leitung (SpgFallID, objektid)"),
        QStringLiteral("Create Index If Not Exists Zaehler_Objekt On Zaehler (SpgFallID, objektid)"),
        QStringLiteral("Create Index If Not Exists Zaehler_ProjektID On Zaehler (ProjektID)"),
        QStringLiteral("Create Index If Not Exists Sicherung_Objekt On Sicherung (SPGFALLID, OBJEKTID)"),
        QStringLiteral("Create Index If Not Exists Motorschutz_Objekt On Motorschutz (SpgFallID, objektid)"),
        QStringLiteral("Create Index If Not Exists Schalter_SpgFallID On Schalter (SpgFallID)"),
        QStringLiteral("Create Index If Not Exists STUECKLISTE_ProjektID On STUECKLISTE (ProjektID)"),
    };
    return i;
}

int16_t PruefeProgrammNameInDB(const QString& strDatei)
{
    ConnectionPtr cnn;
    if (!oeffne(strDatei, cnn))
        return 5;
    int16_t intErgebnis = 3;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("PruefeProgrammNameInDB"));
    RecordsetPtr rs;
    bool blnGeprueft = false;
    trap.step([&] {
        rs = programmZeile(cnn, QStringLiteral("Name"));
        if (rs->Eof()) {
            intErgebnis = 1;
        } else {
            // Exact comparison; a Null value is not different.
            const QVariant v = rs->value(QStringLiteral("Wert"));
            intErgebnis = (!v.isNull() && v.toString() != QStringLiteral("KorvalPro")) ? 2 : 0;
        }
        blnGeprueft = true;
    });
    if (!blnGeprueft)
        intErgebnis = 3;
    schliesse(cnn);
    return intErgebnis;
}

QString GibMirDBVersion(const QString& strDatei)
{
    ConnectionPtr cnn;
    if (!oeffne(strDatei, cnn))
        return {};
    QString strVersion;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("GibMirDBVersion"));
    trap.step([&] {
        RecordsetPtr rs = programmZeile(cnn, QStringLiteral("Version"));
        if (rs->Eof())
            return;
        const QVariant v = rs->value(QStringLiteral("Wert"));
        if (v.isNull())
            kp::raise(errNull, kModul, QStringLiteral("Unzulässige Verwendung von Null"));
        strVersion = v.toString();
    });
    schliesse(cnn);
    return strVersion;
}

int16_t SicherCInt(const QString& strWert)
{
    try {
        return kp::CInt(kp::CDbl(strWert));
    } catch (const std::exception&) {
        return 0;
    }
}

bool VersionKleiner(const QString& strVersionA, const QString& strVersionB)
{
    auto teile = [](const QString& v) {
        const QStringList s = v.split(QLatin1Char('.'));
        std::array<int16_t, 3> n{0, 0, 0};
        if (s.size() == 3)
            for (int i = 0; i < 3; ++i)
                n[static_cast<size_t>(i)] = SicherCInt(s[i]);
        return n;
    };
    const auto a = teile(strVersionA);
    const auto b = teile(strVersionB);
    for (size_t i = 0; i < 3; ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

bool FuehreSQLAus(const ConnectionPtr& cnn, const QString& strSQL)
{
    try {
        if (!cnn)
            return false;
        cnn->Execute(strSQL);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool KopiereDateiErsetzend(const QString& strQuelle, const QString& strZiel, QString* strFehler)
{
    auto fehler = [&](const QString& text) {
        if (strFehler)
            *strFehler = text;
        return false;
    };
    const QFileInfo ziel(strZiel);
    QString strTemp;
    {
        QTemporaryFile temp(ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName() + QStringLiteral(".XXXXXX"));
        if (!temp.open())
            return fehler(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(strZiel));
        strTemp = temp.fileName();
        temp.setAutoRemove(false);
    }
    QFile::remove(strTemp);
    if (!QFile::copy(strQuelle, strTemp)) {
        QFile::remove(strTemp);
        return fehler(QStringLiteral("Die Datei „%1“ kann nicht nach „%2“ kopiert werden.").arg(strQuelle, strZiel));
    }
    // rename() replaces the target in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(strTemp).toStdString(), QFile::encodeName(strZiel).toStdString(), ec);
    if (ec) {
        QFile::remove(strTemp);
        return fehler(QStringLiteral("Die Datei „%1“ kann nicht ersetzt werden.").arg(strZiel));
    }
    return true;
}

bool KopiereLeereDatenbank(const QString& strZiel)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("KopiereLeereDatenbank"));
    schliesse(cnnProjektdatei);
    const QString strQuelle = ProgrammPfad(strDatenbankPfad + QStringLiteral("\\KorvalPro.mdb"));
    const QString strDatei = strZiel.endsWith(QStringLiteral(".mdb"), Qt::CaseSensitive) ? strZiel
                                                                                         : strZiel + QStringLiteral(".mdb");
    if (!trap.step([&] {
            if (!QFile::exists(strQuelle))
                kp::raise(kp::err::FileNotFound, kModul,
                          QStringLiteral("Die leere Projektdatenbank „%1“ wurde nicht gefunden.").arg(strQuelle));
            QString strFehler;
            if (!KopiereDateiErsetzend(strQuelle, strDatei, &strFehler))
                kp::raise(kp::err::PathFileAccess, kModul, strFehler);
            // The copy takes the template's permissions; a write-protected template makes a writable project.
            QFile::setPermissions(strDatei, QFile::permissions(strDatei) | QFile::ReadOwner | QFile::WriteOwner);
        }))
        return false;
    ConnectionPtr cnn;
    if (!oeffne(strDatei, cnn))
        return false;
    cnnProjektdatei = cnn;
    strProjektdatei = strDatei;
    return true;
}

bool SicherungenUmrechnen(const ConnectionPtr& cnn)
{
    return rechneUm(cnn, QStringLiteral("SicherungenUmrechnen"), QStringLiteral("1.0.6"), Angleichung::Sicherungen);
}

bool VerbraucherUmrechnen(const ConnectionPtr& cnn)
{
    return rechneUm(cnn, QStringLiteral("VerbraucherUmrechnen"), QStringLiteral("1.0.7"), Angleichung::Verbraucher);
}

bool PruefeDB(const QString& strDatei, const QString& strDBVersion, QString& strSchritt)
{
    strSchritt.clear();
    ConnectionPtr cnn;
    if (!oeffne(strDatei, cnn))
        return false;
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("PruefeDB"));
    auto rs = std::make_shared<Recordset>();
    bool blnErgebnis = false;
    {
        std::optional<kp::ado::Transaktion> transaktion;
        // Statement and value errors of the database are passed over silently; any other error is reported.
        auto schritt = [&](auto&& f) {
            return trap.step([&] {
                try {
                    f();
                } catch (const kp::RuntimeError& e) {
                    if (e.Number != kp::ado::errAnweisung && e.Number != kp::ado::errWert)
                        throw;
                }
            });
        };
        // The steps must not run outside the transaction: a statement that ended it is no success.
        auto pruefeTransaktion = [&] {
            if ((transaktion && transaktion->verloren()))
                kp::raise(kp::err::DbError, kModul,
                          QStringLiteral("Die Transaktion der Angleichung wurde von der Datenbank abgebrochen."));
        };

        bool blnWeiter = false;
        schritt([&] {
            transaktion.emplace(cnn);
            blnWeiter = true;
        });
        for (const char* s : kSchritte) {
            if (!blnWeiter)
                break;
            strSchritt = QString::fromLatin1(s);
            if (!VersionKleiner(strDBVersion, strSchritt))
                continue;
            bool blnSicherungen = false, blnVerbraucher = false, blnVerbraucherOk = false;
            for (const Angleichung& a : AngleichungsAnweisungen()) {
                if (a.strSchritt != strSchritt)
                    continue;
                switch (a.teil) {
                case Angleichung::Schema: FuehreSQLAus(cnn, a.strSQL); break;
                case Angleichung::Sicherungen:
                    if (!blnSicherungen)
                        SicherungenUmrechnen(cnn);
                    blnSicherungen = true;
                    break;
                case Angleichung::Verbraucher:
                    if (!blnVerbraucher)
                        blnVerbraucherOk = VerbraucherUmrechnen(cnn);
                    blnVerbraucher = true;
                    break;
                case Angleichung::TypEntfernen:
                    if (blnVerbraucherOk)
                        FuehreSQLAus(cnn, a.strSQL);
                    break;
                }
            }
            bool blnIntakt = false;
            blnWeiter = schritt([&] {
                pruefeTransaktion();
                blnIntakt = true;
            }) && blnIntakt;
        }
        if (blnWeiter)
            for (const QString& sql : AngleichungsIndizes())
                FuehreSQLAus(cnn, sql);

        // The version stamp; only with it written does the upgrade count and commit.
        bool blnGestempelt = false;
        if (blnWeiter) {
            bool blnOffen = false, blnGesetzt = false;
            blnWeiter = schritt([&] {
                rs->Close();
                rs->CursorLocation_ = kp::ado::adUseClient;
                rs->Open(QStringLiteral("select * from Programm where Eintrag = 'Version'"), cnn,
                         kp::ado::adOpenKeyset, kp::ado::adLockOptimistic);
                blnOffen = true;
            });
            blnWeiter = blnWeiter && blnOffen && schritt([&] {
                rs->setValue(QStringLiteral("Wert"), kAktuelleDBVersion);
                blnGesetzt = true;
            });
            blnWeiter = blnWeiter && blnGesetzt && schritt([&] {
                rs->Update();
                blnGestempelt = true;
            });
            // A refused stamp leaves its edit pending; the clean-up below cancels it.
            blnWeiter = blnWeiter && blnGestempelt && schritt([&] { rs->Close(); });
        }
        if (blnGestempelt && blnWeiter) {
            schritt([&] {
                pruefeTransaktion();
                transaktion->commit();
                blnErgebnis = true;
            });
        }
        // Every other way out rolls back (the transaction's end of scope).
        if (rs->State() == kp::ado::adStateOpen) {
            try {
                if (rs->editPending())
                    rs->CancelUpdate();
                rs->Close();
            } catch (...) {
            }
        }
    }
    schliesse(cnn);
    return blnErgebnis;
}
