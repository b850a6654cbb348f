// Identity, version, template copy and schema upgrade of project database files (see modZkNetzDatenbank.h).
#include "SpgFall/anwendung/modZkNetzDatenbank.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/ProjektdateiPruefung.h"
#include "SpgFall/anwendung/Schemavergleich.h"
#include "SpgFall/elemente/SchutzGeraeteSchluessel.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>
#include <array>
#include <climits>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;
using kp::ado::RecordsetPtr;

namespace {

const QString kModul = QStringLiteral("modZkNetz");
constexpr long errNull = 94;

bool oeffne(const QString& strDatei, ConnectionPtr& cnn, QString* strFehler = nullptr)
{
    return ADO_Open_AccessDatabase(strDatei, cnn, Dateiart::Projektdatei, {}, {}, {}, false, strFehler);
}

// The tests that only read: a file on a read-only medium or without write rights reads as any other.
bool oeffneLesend(const QString& strDatei, ConnectionPtr& cnn)
{
    return ADO_Open_AccessDatabase(strDatei, cnn, Dateiart::Projektdatei, {}, {}, {}, true);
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
    // The old device keys numbered another device database: each device gets the key of the delivered one
    // that has its design, characteristic and rating, and Null (no key) where it holds no such device.
    auto schluessel = [](const char* bauform, const char* charakteristik, const QString& nennstrom) {
        return SchutzGeraetSQL(QStringLiteral("'%1'").arg(QLatin1String(bauform)),
                               QStringLiteral("'%1'").arg(QLatin1String(charakteristik)), nennstrom);
    };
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
                sicherung(tabelle,
                          QStringLiteral("'%1', 'gL', %2, IBEMESSUNG")
                              .arg(QLatin1String(b.name),
                                   schluessel(b.name, "gL", QLatin1String(tabelle) + QStringLiteral(".IBEMESSUNG"))),
                          QStringLiteral("IBEMESSUNG=%1").arg(i));
    sicherung("SICHERUNGLS",
              QStringLiteral("'LS', 'B', %1, IBEMESSUNG").arg(schluessel("LS", "B", QStringLiteral("SICHERUNGLS.IBEMESSUNG"))),
              QString());
    // The old residual-current devices are of the general (undelayed) type, characteristic "A" of the
    // device database; their rating there is the rated residual current in A.
    for (const auto& [strom, nenn] : {std::pair{10, "0.01"}, std::pair{30, "0.03"}, std::pair{300, "0.3"}})
        sicherung("FI",
                  QStringLiteral("'FI', 'FI', %1, %2").arg(schluessel("FI", "A", QLatin1String(nenn)), QLatin1String(nenn)),
                  QStringLiteral("STROM=%1").arg(strom));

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
    // The plugged-in types of the consumer catalogue: besides the old list also dishwasher (19), microwave
    // (43), charger (29) and spin dryer (14), so that an old consumer is checked as the same one picked new.
    schema("1.0.11", QStringLiteral("Update Verbraucher Set Steckdose=-1 where SymbolID in "
                                    "(6,35,44,17,45,22,10,8,46,16,18,21,20,42,11,13,36,19,43,29,14)"));
    schema("1.0.11", QStringLiteral("Update Verbraucher Set Sternpunkt=-1 where SymbolID in "
                                    "(42,31,22,40,26,28,29,9,0,35,21,46,10,17,39,34,33,32,44,11,13,7,19,38,37,18,16,6,"
                                    "45,36,3,8,15,43,20,30,27)"));

    schema("1.0.12", QStringLiteral("Update Verbraucher Set AN =-1"));
    return a;
}

const char* const kSchritte[] = {"1.0.1", "1.0.5", "1.0.6", "1.0.7", "1.0.10", "1.0.11", "1.0.12"};

// Runs the statements of one part of a step, failures passed over; the upgrade's row balance weighs them.
void fuehreTeilAus(const ConnectionPtr& cnn, const QString& strSchritt, Angleichung::Teil teil)
{
    for (const Angleichung& a : AngleichungsAnweisungen())
        if (a.teil == teil && a.strSchritt == strSchritt)
            FuehreAngleichungAus(cnn, a.strSQL);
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

const std::vector<SchemaTabelle>& AktuellesSchema()
{
    auto t = [](const char* name, const char* spalten) {
        return SchemaTabelle{QString::fromLatin1(name), QString::fromLatin1(spalten).split(QLatin1Char(' '))};
    };
    static const std::vector<SchemaTabelle> schema = {
        t("Programm", "Eintrag Wert"),
        t("Modul", "ModulID Bezeichnung Aktiv"),
        t("Projekt", "ProjektID ModulID Bezeichnung Kommentar Anwender Erstellt ZuletztGespeichert Gewerbebau"),
        t("Schutz", "SchutzID ProjektID"),
        t("StrBel", "StrBelID ProjektID"),
        t("BerSpg", "BerSpgID ProjektID"),
        t("SpgFall", "SpgFallID ProjektID RootObjectID Un Ub U_zul Netz_System TT_RA Netz_SkQ Trafo_Ur Trafo_Sr "
                     "Trafo_uk Trafo_Pk"),
        t("Objekt", "SpgFallID ObjektID ClassID Name Nr"),
        t("Verbindung", "SpgFallID InpObjektID InpKlemme OutObjektID OutKlemme"),
        t("Verschaltung", "SpgFallID ObjektID InOut Klemme L1 L2 L3 PEN"),
        t("ZweigObjekt", "SpgFallID ZweigID ObjektID Position"),
        t("Verbraucher", "SpgFallID objektid Titel VerbraucherID SymbolID typLast TypUess STERNPUNKT KONSTLEISTUNG "
                         "Steckdose Cos AnlaufStrom AnlaufCos Anlauf an Anforderung Schutzpegel PNenn QNenn Anzahl"),
        t("Leitung", "SpgFallID objektid r X r0 X0 l Bauart Querschnitt Phasen VerlegeArtID AnordnungID "
                     "AnzahlStromkreise TempUmgID Anzahl Strom_zul"),
        t("Zaehler", "ZaehlerID ProjektID SpgFallID objektid Typ"),
        t("Sicherung", "SPGFALLID OBJEKTID BAUFORM CHARAKTERISTIK SICHERUNGID NENNSTROM"),
        t("Motorschutz", "SpgFallID objektid Klasse EinstellBereich_min EinstellBereich_max EinstellWert"),
        t("Schalter", "SpgFallID objektid"),
        t("Deckblatt", "Kunde1 Kunde2 Anlagenbez Hersteller1 Hersteller2 Hersteller3 ProjektName Projektnr "
                       "InstallationsOrt Verantwortlich DatumErstellung DatumBearbeitung"),
        t("STUECKLISTE", "ProjektID Ort_Anlage1 Ort_Anlage2 Bezeichnung Daten Menge PositionNr"),
    };
    return schema;
}

QStringList FehlendesSchema(const ConnectionPtr& cnn)
{
    if (!cnn)
        kp::raise(kp::err::NoObject);
    // Names and types compare without regard to case, as SQLite's own names and types do.
    std::map<QString, QString> art;
    for (auto rs = cnn->Execute(QStringLiteral("Select name, type From sqlite_master Where type COLLATE NOCASE In "
                                               "('table', 'view')"));
         rs && !rs->Eof(); rs->MoveNext())
        art[rs->value(0).toString().toLower()] = rs->value(1).toString().toLower();
    QStringList fehlend;
    for (const SchemaTabelle& t : AktuellesSchema()) {
        const auto it = art.find(t.strTabelle.toLower());
        if (it == art.end()) {
            fehlend << QStringLiteral("die Tabelle „%1“").arg(t.strTabelle);
            continue;
        }
        if (it->second != QStringLiteral("table")) {
            fehlend << QStringLiteral("„%1“ ist eine Sicht und keine Tabelle").arg(t.strTabelle);
            continue;
        }
        QSet<QString> vorhanden;
        for (auto rs = cnn->Execute(QStringLiteral("Select name From pragma_table_info(?)"), {QVariant(t.strTabelle)});
             rs && !rs->Eof(); rs->MoveNext())
            vorhanden.insert(rs->value(0).toString().toLower());
        for (const QString& s : t.spalten)
            if (!vorhanden.contains(s.toLower()))
                fehlend << QStringLiteral("die Spalte „%1“ der Tabelle „%2“").arg(s, t.strTabelle);
    }
    return fehlend;
}

namespace {

// A column a step of the upgrade removes may stay in an older file below that step; at or past it the
// step did not remove it, and no later one will.
bool alteSpalteErlaubt(const QString& strVersion, const QString& tabelle, const QString& spalte)
{
    static const std::map<std::pair<QString, QString>, QString> schritt = [] {
        static const QRegularExpression entfernen(
            QStringLiteral("^\\s*alter\\s+table\\s+(\\w+)\\s+drop\\s+column\\s+(\\w+)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        std::map<std::pair<QString, QString>, QString> m;
        for (const Angleichung& a : AngleichungsAnweisungen())
            if (const QRegularExpressionMatch treffer = entfernen.match(a.strSQL); treffer.hasMatch())
                m[{treffer.captured(1).toLower(), treffer.captured(2).toLower()}] = a.strSchritt;
        return m;
    }();
    const auto it = schritt.find({tabelle, spalte});
    return it != schritt.end() && VersionKleiner(strVersion, it->second);
}

// The open's answer on the schema of the file open on cnn: empty when it is the program's, else the
// German refusal. Whatever fails while the schema is read or compared refuses the file: a schema read
// only in part would let the rest pass unnamed.
QString schemaAblehnung(const ConnectionPtr& cnn, const QString& strDatei)
{
    QString strFehler;
    try {
        const QStringList fremd = FremdesProjektSchema(cnn);
        return fremd.isEmpty() ? QString() : FremdeSchemaMeldung(strDatei, fremd);
    } catch (const kp::RuntimeError& e) {
        strFehler = e.Description;
    } catch (...) {
    }
    return QStringLiteral("Der Aufbau der Datei „%1“ lässt sich nicht prüfen%2 Die Datei wird nicht geöffnet.")
        .arg(QDir::toNativeSeparators(strDatei),
             strFehler.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + strFehler);
}

} // namespace

QStringList FremdesProjektSchema(const ConnectionPtr& cnn)
{
    return FremdeSchemaObjekte(cnn, alteSpalteErlaubt);
}

bool PruefeProjektdatei(const QString& strDatei, QString& strGrund)
{
    strGrund.clear();
    const QString strKeine = QStringLiteral("Die Datei „%1“ ist keine Projektdatei dieses Programms.")
                                 .arg(QDir::toNativeSeparators(strDatei));
    ConnectionPtr cnn;
    QString strFehler;
    if (!ADO_Open_AccessDatabase(strDatei, cnn, Dateiart::Projektdatei, {}, {}, {}, true, &strFehler)) {
        // A file that is no database at all is simply not ours; any other failure keeps its own reason.
        QFile f(strDatei);
        const bool blnGelesen = f.open(QIODevice::ReadOnly);
        const bool blnSqlite = blnGelesen && f.read(16) == QByteArray("SQLite format 3\0", 16);
        strGrund = blnGelesen && !blnSqlite ? strKeine : strFehler;
        return false;
    }
    // The file is the program's only once its whole schema has been compared.
    bool blnProgramm = false;
    try {
        auto rs = cnn->Execute(QStringLiteral("Select 1 From sqlite_master Where type = 'table' And name = 'Programm' "
                                              "COLLATE NOCASE"));
        if (rs && !rs->Eof()) {
            // Before any statement of the program runs on the file.
            strGrund = schemaAblehnung(cnn, strDatei);
            // A damaged file would load with what its damage hides taken for blanks.
            blnProgramm =
                strGrund.isEmpty()
                && PruefeIntegritaet(cnn, strDatei, strGrund, QStringLiteral("Die Datei wird nicht geöffnet."));
        } else {
            strGrund = strKeine;
        }
    } catch (const kp::RuntimeError& e) {
        strGrund = e.Description.isEmpty() ? strKeine : e.Description;
    } catch (...) {
        strGrund = strKeine;
    }
    schliesse(cnn);
    return blnProgramm;
}

int16_t PruefeProgrammNameInDB(const QString& strDatei)
{
    ConnectionPtr cnn;
    if (!oeffneLesend(strDatei, cnn))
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
    if (!oeffneLesend(strDatei, cnn))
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
        return kp::CInt(kp::CDblProgrammtext(strWert));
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

namespace {

// A copy's temporary beside its target: ".<target>" and this infix, then six random letters or digits.
const QString kKopieInfix = QStringLiteral(".KorvalPro-Kopie.");

bool IstKopieTemporaer(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^\\..+\\.mdb") + QRegularExpression::escape(kKopieInfix)
                                               + QStringLiteral("[A-Za-z0-9]{6}$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(name).hasMatch();
}

// A running copy writes its temporary all the time; one untouched for this long was left by a killed copy.
constexpr qint64 kKopieVerwaistSekunden = 3600;

// Removes the temporaries of copies that were killed before their rename: only files named as this
// program names them, untouched for an hour and held by no running copy (it locks its temporary).
void EntferneVerwaisteKopien(const QString& strOrdner)
{
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& fi : QDir(strOrdner).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!IstKopieTemporaer(fi.fileName()) || fi.lastModified().secsTo(jetzt) < kKopieVerwaistSekunden)
            continue;
        const QByteArray pfad = QFile::encodeName(fi.filePath());
        const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(pfad.constData());
        ::close(fd);
    }
}

} // namespace

bool KopiereDateiErsetzend(const QString& strQuelle, const QString& strZiel, QString* strFehler)
{
    auto fehler = [&](const QString& text) {
        if (strFehler)
            *strFehler = text;
        return false;
    };
    const QFileInfo ziel(strZiel);
    EntferneVerwaisteKopien(ziel.absolutePath());
    QFile quelle(strQuelle);
    if (!quelle.open(QIODevice::ReadOnly))
        return fehler(QStringLiteral("Die Datei „%1“ kann nicht nach „%2“ kopiert werden.").arg(strQuelle, strZiel));
    // Removed by its destructor unless the rename took it.
    QTemporaryFile temp(ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName() + kKopieInfix
                        + QStringLiteral("XXXXXX"));
    if (!temp.open())
        return fehler(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(strZiel));
    // Held until the rename: it tells a later copy that this temporary is still being written.
    ::flock(temp.handle(), LOCK_EX);
    // Every block and the flush are checked: a full disk must not put a cut file in place.
    for (;;) {
        const QByteArray block = quelle.read(1 << 20);
        if (block.isEmpty()) {
            if (!quelle.atEnd() || quelle.error() != QFileDevice::NoError)
                return fehler(QStringLiteral("Die Datei „%1“ kann nicht nach „%2“ kopiert werden.").arg(strQuelle, strZiel));
            break;
        }
        errno = 0;
        if (temp.write(block) != block.size())
            return fehler(kp::SchreibfehlerText(strZiel, errno));
    }
    errno = 0;
    if (!temp.flush() || ::fsync(temp.handle()) != 0)
        return fehler(kp::SchreibfehlerText(strZiel, errno));
    temp.setPermissions(quelle.permissions());
    // rename() replaces the target in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(), QFile::encodeName(strZiel).toStdString(), ec);
    if (ec)
        return fehler(QStringLiteral("Die Datei „%1“ kann nicht ersetzt werden.").arg(strZiel));
    temp.setAutoRemove(false);
    return true;
}

bool KopiereLeereDatenbank(Anwendung& anwendung, const QString& strZiel)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("KopiereLeereDatenbank"));
    schliesse(anwendung.cnnProjektdatei);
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
    anwendung.cnnProjektdatei = cnn;
    anwendung.strProjektdatei = strDatei;
    return true;
}

bool SicherungenUmrechnen(const ConnectionPtr& cnn, QString* strGrund)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("SicherungenUmrechnen"));
    // Without the device database every converted device would be left without a key for good: nothing
    // is converted, and the upgrade is refused.
    bool blnGeraete = false;
    if (!trap.step([&] { blnGeraete = SchutzGeraeteBereitstellen(cnn, strGrund); }))
        return false;
    if (!blnGeraete)
        return false;
    return rechneUm(cnn, QStringLiteral("SicherungenUmrechnen"), QStringLiteral("1.0.6"), Angleichung::Sicherungen);
}

namespace {

// The temporary table of the upgrade's connection that holds the rows whose key was keyed again.
const QString kNeuVerschluesselt = QStringLiteral("SchutzNeuVerschluesselt");

// The German note on the devices of SICHERUNG without a device key that the upgrade converted (after row
// lngNachZeile) or keyed again; empty when there are none.
QString SicherungenOhneSchluessel(const ConnectionPtr& cnn, qint64 lngNachZeile)
{
    QStringList geraete;
    try {
        auto rs = cnn->Execute(QStringLiteral("Select BAUFORM, CHARAKTERISTIK, NENNSTROM, Count(*) From SICHERUNG "
                                              "Where (rowid > ? Or rowid In (Select Zeile From temp.%1)) "
                                              "And SICHERUNGID Is Null "
                                              "Group By BAUFORM, CHARAKTERISTIK, NENNSTROM "
                                              "Order By BAUFORM, CHARAKTERISTIK, NENNSTROM")
                                   .arg(kNeuVerschluesselt),
                               {QVariant(lngNachZeile)});
        for (; rs && !rs->Eof(); rs->MoveNext())
            geraete << SchutzGeraetEintrag(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toDouble(),
                                           rs->value(3).toLongLong());
    } catch (const std::exception&) {
        return {};
    }
    return SchutzGeraeteOhneSchluesselHinweis(geraete);
}

// Step 1.0.6's device conversion: false (strGrund says why) when the device database cannot be read.
// lngNachZeile is the last row of SICHERUNG before it: the converted rows come after it.
bool geraeteAngleichen(const ConnectionPtr& cnn, QString& strGrund, qint64& lngNachZeile)
{
    lngNachZeile = 0;
    try {
        auto rs = cnn->Execute(QStringLiteral("Select Coalesce(Max(rowid), 0) From SICHERUNG"));
        if (rs && !rs->Eof())
            lngNachZeile = rs->value(0).toLongLong();
    } catch (const std::exception&) {
    }
    strGrund.clear();
    SicherungenUmrechnen(cnn, &strGrund);
    return strGrund.isEmpty();
}

// Keys that name another device of the delivered device database than their row (or none), as an
// earlier program wrote them whatever the file's version: keyed again by design, characteristic and
// rating, Null where the database holds no such device; a key that fits stays. The rows keyed again are
// listed in the temporary table kNeuVerschluesselt. False (strGrund says why) when the file holds keyed
// devices and the device database cannot be read.
bool schluesselAngleichen(const ConnectionPtr& cnn, QString& strGrund)
{
    cnn->Execute(QStringLiteral("Drop Table If Exists temp.%1").arg(kNeuVerschluesselt));
    cnn->Execute(QStringLiteral("Create Temp Table %1 (Zeile INTEGER PRIMARY KEY)").arg(kNeuVerschluesselt));
    // A file that lacks the table is refused by the schema check after the steps.
    auto rs = cnn->Execute(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table' And name = "
                                          "'SICHERUNG' COLLATE NOCASE"));
    if (!rs || rs->Eof() || rs->value(0).toLongLong() == 0)
        return true;
    rs = cnn->Execute(QStringLiteral("Select Count(*) From SICHERUNG Where SICHERUNGID > 0"));
    if (!rs || rs->Eof() || rs->value(0).toLongLong() == 0)
        return true;
    if (!SchutzGeraeteBereitstellen(cnn, &strGrund))
        return false;
    const QString charakteristik = GeraeteCharakteristikSQL(QStringLiteral("SICHERUNG.CHARAKTERISTIK"));
    cnn->Execute(QStringLiteral("Insert Into temp.%1 (Zeile) Select rowid From SICHERUNG Where SICHERUNGID > 0 "
                                "And Not %2")
                     .arg(kNeuVerschluesselt, SchluesselPasstSQL(QStringLiteral("SICHERUNG.SICHERUNGID"),
                                                                 QStringLiteral("SICHERUNG.BAUFORM"), charakteristik,
                                                                 QStringLiteral("SICHERUNG.NENNSTROM"))));
    cnn->Execute(QStringLiteral("Update SICHERUNG Set SICHERUNGID = %1 Where rowid In (Select Zeile From temp.%2)")
                     .arg(SchutzGeraetSQL(QStringLiteral("SICHERUNG.BAUFORM"), charakteristik,
                                          QStringLiteral("SICHERUNG.NENNSTROM")),
                          kNeuVerschluesselt));
    return true;
}

} // namespace

bool VerbraucherUmrechnen(const ConnectionPtr& cnn)
{
    return rechneUm(cnn, QStringLiteral("VerbraucherUmrechnen"), QStringLiteral("1.0.7"), Angleichung::Verbraucher);
}

bool PruefeDB(const QString& strDatei, const QString& strDBVersion, QString& strSchritt, QString* strGrund,
              QString* strHinweis)
{
    strSchritt.clear();
    if (strGrund)
        strGrund->clear();
    if (strHinweis)
        strHinweis->clear();
    ConnectionPtr cnn;
    QString strFehler;
    if (!oeffne(strDatei, cnn, &strFehler)) {
        if (strGrund)
            *strGrund = strFehler;
        return false;
    }
    // A file with damaged pages is not upgraded: the steps pass over what fails and would stamp it.
    QString strBefund;
    if (!PruefeIntegritaet(cnn, strDatei, strBefund,
                           QStringLiteral("Sie wird nicht angeglichen und bleibt unverändert."))) {
        if (strGrund)
            *strGrund = strBefund;
        schliesse(cnn);
        return false;
    }
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("PruefeDB"));
    Zeilenbilanz bilanz(strDatei);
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
        QString strGeraeteGrund;
        // The last row of SICHERUNG before the device conversion; none converted when it does not run.
        qint64 lngVorUmrechnung = LLONG_MAX;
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
            bool blnSicherungen = false, blnVerbraucher = false, blnVerbraucherOk = false, blnGeraeteOk = true;
            for (const Angleichung& a : AngleichungsAnweisungen()) {
                if (a.strSchritt != strSchritt)
                    continue;
                switch (a.teil) {
                case Angleichung::Schema: FuehreAngleichungAus(cnn, a.strSQL); break;
                case Angleichung::Sicherungen:
                    // The conversion looks every old device up in the new table: with its index it stays
                    // linear in the number of old rows.
                    if (!blnSicherungen) {
                        for (const QString& sql : AngleichungsIndizes())
                            FuehreSQLAus(cnn, sql);
                        blnGeraeteOk = geraeteAngleichen(cnn, strGeraeteGrund, lngVorUmrechnung);
                    }
                    blnSicherungen = true;
                    break;
                case Angleichung::Verbraucher:
                    if (!blnVerbraucher)
                        blnVerbraucherOk = VerbraucherUmrechnen(cnn);
                    blnVerbraucher = true;
                    break;
                case Angleichung::TypEntfernen:
                    if (blnVerbraucherOk)
                        FuehreAngleichungAus(cnn, a.strSQL);
                    break;
                }
                if (!blnGeraeteOk)
                    break;
            }
            if (!blnGeraeteOk) {
                blnWeiter = false;
                if (strGrund)
                    *strGrund = strGeraeteGrund;
                break;
            }
            bool blnIntakt = false;
            blnWeiter = schritt([&] {
                pruefeTransaktion();
                blnIntakt = true;
            }) && blnIntakt;
            // A conversion that changed fewer rows than it had to (a failing or ignoring statement) is none.
            if (blnWeiter && !bilanz.stimmt()) {
                blnWeiter = false;
                if (strGrund)
                    *strGrund = bilanz.abweichung();
            }
        }
        if (blnWeiter) {
            bool blnGeschluesselt = false;
            strGeraeteGrund.clear();
            blnWeiter =
                trap.step([&] { blnGeschluesselt = schluesselAngleichen(cnn, strGeraeteGrund); }) && blnGeschluesselt;
            if (!blnWeiter && strGrund)
                *strGrund = strGeraeteGrund;
        }
        if (blnWeiter)
            for (const QString& sql : AngleichungsIndizes())
                FuehreSQLAus(cnn, sql);

        // The steps pass over statements that fail: a damaged file may still lack what the program reads
        // and writes. Such a file is not stamped; it stays at its old version.
        if (blnWeiter) {
            QStringList fehlend;
            bool blnGeprueft = false;
            blnWeiter = trap.step([&] {
                fehlend = FehlendesSchema(cnn);
                blnGeprueft = true;
            }) && blnGeprueft;
            if (blnWeiter && !fehlend.isEmpty()) {
                blnWeiter = false;
                if (strGrund)
                    *strGrund = QStringLiteral("In der Datei „%1“ fehlt, was die aktuelle Version braucht: %2. Die "
                                               "Datei bleibt unverändert.")
                                    .arg(QDir::toNativeSeparators(strDatei), fehlend.join(QStringLiteral(", ")));
            }
        }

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
        // The next open measures the stamped file by the current schema: what the steps left of an older
        // one is refused now, not at that open and every later one.
        if (blnGestempelt && blnWeiter) {
            const QString strFremd = schemaAblehnung(cnn, strDatei);
            if (!strFremd.isEmpty()) {
                blnWeiter = false;
                if (strGrund)
                    *strGrund = strFremd;
            }
        }
        if (blnGestempelt && blnWeiter) {
            schritt([&] {
                pruefeTransaktion();
                transaktion->commit();
                blnErgebnis = true;
            });
            if (blnErgebnis && strHinweis)
                *strHinweis = SicherungenOhneSchluessel(cnn, lngVorUmrechnung);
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
