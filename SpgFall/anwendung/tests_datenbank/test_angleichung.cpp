// The schema upgrade of old project files: its statements, the converted rows, plans that load after it,
// and files that fail it staying exactly as they were.
#include "AlteDatei.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Schemavergleich.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/SchutzGeraeteSchluessel.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVmGlobal.h"

#include <QDir>
#include <set>

namespace {

class Angleichen : public alt::DateiTest {};

} // namespace

TEST(AngleichungsAnweisungen, TheStepsInTheirOrder)
{
    const auto& a = AngleichungsAnweisungen();
    ASSERT_EQ(a.size(), 142u);
    std::map<QString, int> jeSchritt;
    for (const Angleichung& x : a)
        ++jeSchritt[x.strSchritt];
    EXPECT_EQ(jeSchritt, (std::map<QString, int>{{QStringLiteral("1.0.1"), 2}, {QStringLiteral("1.0.5"), 11},
                                                 {QStringLiteral("1.0.6"), 55}, {QStringLiteral("1.0.7"), 63},
                                                 {QStringLiteral("1.0.10"), 4}, {QStringLiteral("1.0.11"), 6},
                                                 {QStringLiteral("1.0.12"), 1}}));
    EXPECT_EQ(a.front().strSQL, QStringLiteral("Alter Table LEITUNG add Column Anzahl INTEGER"));
    EXPECT_TRUE(a[15].strSQL.startsWith(QStringLiteral("Insert into SICHERUNG (SPGFALLID, OBJEKTID, BAUFORM, "
                                                       "CHARAKTERISTIK, SICHERUNGID, NENNSTROM) select SPGFALLID, "
                                                       "OBJEKTID, 'NH0', 'gL', (select g.ID from temp.SchutzGeraete g "
                                                       "where g.BAUFORM = 'NH0' and g.CHARAKTERISTIK = 'gL' and "
                                                       "abs(g.IBEMESSUNG - HAK.IBEMESSUNG) < 1e-6), IBEMESSUNG from HAK "
                                                       "where IBEMESSUNG=10 and not exists")))
        << a[15].strSQL.toStdString();
    EXPECT_EQ(a[15].teil, Angleichung::Sicherungen);
    EXPECT_EQ(a[123].strSQL, QStringLiteral("Update Verbraucher set VerbraucherID=30,SymbolID=Typ where Typ=40"));
    EXPECT_EQ(a[130].strSQL, QStringLiteral("Alter Table VERBRAUCHER drop Column Typ"));
    EXPECT_EQ(a[130].teil, Angleichung::TypEntfernen);
    EXPECT_EQ(a.back().strSQL, QStringLiteral("Update Verbraucher Set AN =-1"));
    // The dialect of the original database does not reach SQLite.
    for (const Angleichung& x : a) {
        EXPECT_FALSE(x.strSQL.contains(QStringLiteral("Yes"), Qt::CaseInsensitive)) << x.strSQL.toStdString();
        EXPECT_FALSE(x.strSQL.contains(QStringLiteral("Logical"), Qt::CaseInsensitive)) << x.strSQL.toStdString();
    }
}

// Every statement, run on its own in its order, succeeds on a file of the oldest schema: none relies on
// being swallowed.
TEST(AngleichungsAnweisungen, EachRunsOnTheOldSchema)
{
    kptest::TempDir dir;
    strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
    strDatenbankPfad = QStringLiteral("\\Datenbank");
    DateiLeser l(alt::alteDatei(dir, "1.0.0"));
    // The device conversion looks the keys up in the delivered device database.
    ASSERT_TRUE(SchutzGeraeteBereitstellen(l.cnn));
    for (const Angleichung& x : AngleichungsAnweisungen()) {
        try {
            l.cnn->Execute(x.strSQL);
        } catch (const kp::RuntimeError& e) {
            ADD_FAILURE() << x.strSQL.toStdString() << ": " << e.Description.toStdString();
        }
    }
    for (const QString& sql : AngleichungsIndizes())
        EXPECT_NO_THROW(l.cnn->Execute(sql)) << sql.toStdString();
}

TEST_F(Angleichen, OldFileBecomesCurrentAndItsPlanLoads)
{
    const QString datei = alt::alteDatei(dir, "1.0.0");
    QString strSchritt = QStringLiteral("x");
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt));
    EXPECT_EQ(strSchritt, QStringLiteral("1.0.12"));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.12"));

    DateiLeser l(datei);
    auto spalten = [&](const char* t) {
        return l.zeilen(QStringLiteral("Select name From pragma_table_info('%1')").arg(QLatin1String(t)));
    };
    EXPECT_FALSE(spalten("Verbraucher").contains(QStringLiteral("Typ")));
    EXPECT_FALSE(spalten("SpgFall").contains(QStringLiteral("Unenn")));
    EXPECT_FALSE(spalten("SpgFall").contains(QStringLiteral("Uref")));
    EXPECT_TRUE(spalten("Leitung").contains(QStringLiteral("Anzahl")));
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From STUECKLISTE")), QStringLiteral("0"));
    EXPECT_EQ(l.zeilen(QStringLiteral("Select Un, U_zul From SpgFall")), QStringList{QStringLiteral("NULL|3")});
    EXPECT_EQ(l.zeilen(QStringLiteral("Select Gewerbebau From Projekt")), QStringList{QStringLiteral("0")});

    // Devices: 224 A is an NH1 fuse, 6 A an NH00, 300 A is in no list; residual currents 10, 30 and 300 mA.
    // Their keys are those of the delivered device database (the old file's 33, 31 and 80 named other
    // devices there): NH00 gL 6 A is 19, LS B 16 A is 51, the general-type RCDs of 10, 30 and 300 mA are
    // 78, 79 and 81; it holds no NH1 fuse of 224 A, so that one has no key.
    EXPECT_EQ(l.zeilen(QStringLiteral("Select SPGFALLID, OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, NENNSTROM "
                                      "From SICHERUNG Order By SPGFALLID, OBJEKTID")),
              (QStringList{QStringLiteral("1|4|NH1|gL|NULL|224"), QStringLiteral("1|5|FI|FI|79|0.03"),
                           QStringLiteral("1|11|LS|B|51|16"), QStringLiteral("2|20|NH00|gL|19|6"),
                           QStringLiteral("2|22|FI|FI|78|0.01"), QStringLiteral("2|23|FI|FI|81|0.3")}));
    // Each key names a device of that design, characteristic and rating in the delivered database.
    {
        DateiLeser geraete(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/Schutzmodul.mdb"));
        EXPECT_EQ(geraete.zeilen(QStringLiteral("Select ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG From SICHERUNG "
                                                "Where ID In (19, 51, 78, 79, 81) Order By ID")),
                  (QStringList{QStringLiteral("19|NH00|gL|6"), QStringLiteral("51|LS|B|16"),
                               QStringLiteral("78|FI|A|0.01"), QStringLiteral("79|FI|A|0.03"),
                               QStringLiteral("81|FI|A|0.3")}));
    }
    // Consumers: catalogue id by old type, symbol = old type, every one switched on; the flags of 1.0.11.
    EXPECT_EQ(l.zeilen(QStringLiteral("Select objektid, VerbraucherID, SymbolID, An, TypLast, TypUess, KonstLeistung, "
                                      "Steckdose, Sternpunkt, Anlauf From Verbraucher Order By objektid")),
              (QStringList{QStringLiteral("7|30|40|-1|-1|0|0|0|-1|0"), QStringLiteral("8|1|0|-1|-1|0|0|0|-1|0"),
                           QStringLiteral("9|30|41|-1|-1|0|0|0|0|0"), QStringLiteral("10|42|46|-1|-1|0|0|-1|-1|0")}));
    // The template's indexes.
    const QString vorlage = dir.file(QStringLiteral("Vorlage.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), vorlage));
    EXPECT_EQ(l.indizes(), DateiLeser(vorlage).indizes());

    // The old plan loads, with its converted devices and consumers.
    clsNetz netz;
    ASSERT_TRUE(PlanLaden(l.cnn, netz, 1));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(netz.colObjects.Count(), 11);
    EXPECT_EQ(netz.Un(), 400);
    EXPECT_EQ(netz.GetObjectByID(6)->AnzahlAbgaenge(), 4);
    auto hak = objektAls<clsSicherung>(netz.GetObjectByID(4));
    EXPECT_EQ(hak->Bauform(), QStringLiteral("NH1"));
    EXPECT_EQ(hak->Nennstrom(), 224);
    EXPECT_EQ(hak->SicherungID(), 0);
    EXPECT_EQ(objektAls<clsSicherung>(netz.GetObjectByID(5))->SicherungID(), 79);
    auto sauna = objektAls<clsVerbraucher>(netz.GetObjectByID(7));
    EXPECT_EQ(sauna->Get_VerbraucherID(), 30);
    EXPECT_EQ(sauna->Get_SymbolID(), 40);
    EXPECT_TRUE(sauna->Get_An());
    EXPECT_EQ(sauna->Get_PNenn(), 9000);
    const QStringList vorher = l.inhalt();

    // A second run (as after a stamp that was never written) adds no rows.
    ASSERT_TRUE(PruefeDB(datei, QString(), strSchritt));
    EXPECT_EQ(l.inhalt(), vorher);
}

// Every rating of the conversion's lists, in both old tables: a key only ever names the delivered device
// of the same design and rating, the old NH0 fuses find the delivered ones, and the devices the database
// does not hold are named in the note, each with its count.
TEST_F(Angleichen, EveryRatingOfTheListsIsKeyedToItsOwnDeviceOrNamed)
{
    const std::vector<int> stroeme = {6,   10,  16,  20,  25,  32,  35,  40,  50,  63,  80,   100, 125,
                                      160, 200, 224, 250, 315, 355, 400, 500, 630, 800, 1000, 1250};
    QString zusatz;
    int objekt = 100;
    for (const char* tabelle : {"HAK", "SICHERUNGNH"})
        for (int i : stroeme)
            zusatz += QStringLiteral("INSERT INTO %1 VALUES (3, %2, 999, %3);")
                          .arg(QLatin1String(tabelle))
                          .arg(objekt++)
                          .arg(i);
    // A breaker of a rating the database does not hold.
    zusatz += QStringLiteral("INSERT INTO SICHERUNGLS VALUES (3, 300, 999, 35);");
    const QString datei = alt::alteDatei(dir, "1.0.0", zusatz);
    QString strSchritt, strGrund, strHinweis;
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund, &strHinweis));
    EXPECT_TRUE(err.fake->reports.empty());

    DateiLeser l(datei);
    l.cnn->Execute(QStringLiteral("Attach Database ? As geraete"),
                   {QVariant(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/Schutzmodul.mdb"))});
    // No key names a device of another design, characteristic or rating.
    EXPECT_EQ(l.zeilen(QStringLiteral("Select s.BAUFORM, s.NENNSTROM, g.BAUFORMKENNUNG, g.CHARAKTERISTIK, g.IBEMESSUNG "
                                      "From SICHERUNG s Left Join geraete.SICHERUNG g On g.ID = s.SICHERUNGID "
                                      "Where s.SICHERUNGID Is Not Null And (g.ID Is Null Or g.BAUFORMKENNUNG <> "
                                      "s.BAUFORM Or g.IBEMESSUNG <> s.NENNSTROM Or (s.BAUFORM <> 'FI' And "
                                      "g.CHARAKTERISTIK <> s.CHARAKTERISTIK))")),
              QStringList());
    // Both tables, every rating: keyed exactly where the database holds the device.
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From SICHERUNG Where SPGFALLID = 3")), QStringLiteral("51"));
    EXPECT_EQ(l.zeilen(QStringLiteral(
                  "Select BAUFORM || ' ' || Cast(NENNSTROM As Integer), Count(*) From SICHERUNG Where SPGFALLID = 3 "
                  "And SICHERUNGID Is Null Group By BAUFORM, NENNSTROM Order By NENNSTROM, BAUFORM")),
              (QStringList{QStringLiteral("LS 35|1"), QStringLiteral("NH0 35|2"), QStringLiteral("NH0 200|2"),
                           QStringLiteral("NH1 224|2"), QStringLiteral("NH2 355|2"), QStringLiteral("NH4 800|2"),
                           QStringLiteral("NH4 1000|2"), QStringLiteral("NH4 1250|2")}));
    // The old NH0 fuses of 10 to 160 A carry the keys of the delivered NH0 fuses.
    EXPECT_EQ(
        l.zeilen(QStringLiteral("Select Distinct Cast(s.NENNSTROM As Integer) || ':' || g.BAUFORMKENNUNG || ' ' || "
                                "Cast(g.IBEMESSUNG As Integer) From "
                                "SICHERUNG s Join geraete.SICHERUNG g On g.ID = s.SICHERUNGID Where s.BAUFORM = "
                                "'NH0' Order By s.NENNSTROM")),
        (QStringList{QStringLiteral("10:NH0 10"), QStringLiteral("16:NH0 16"), QStringLiteral("20:NH0 20"),
                     QStringLiteral("25:NH0 25"), QStringLiteral("32:NH0 32"), QStringLiteral("40:NH0 40"),
                     QStringLiteral("50:NH0 50"), QStringLiteral("63:NH0 63"), QStringLiteral("80:NH0 80"),
                     QStringLiteral("100:NH0 100"), QStringLiteral("125:NH0 125"), QStringLiteral("160:NH0 160")}));
    // One note, with the old plan's own NH1 fuse of 224 A counted too.
    EXPECT_EQ(
        strHinweis,
        QStringLiteral("Folgenden Schutzgeräten der Datei ist kein Gerät der Gerätedatenbank zugeordnet, weil sie "
                       "keines dieser Bauform, Charakteristik und Bemessung enthält: LS B 35 A (1 Gerät), NH0 gL "
                       "35 A (2 Geräte), NH0 gL 200 A (2 Geräte), NH1 gL 224 A (3 Geräte), NH2 gL 355 A (2 Geräte), "
                       "NH4 gL 800 A (2 Geräte), NH4 gL 1000 A (2 Geräte), NH4 gL 1250 A (2 Geräte). An ihren "
                       "Knoten ist die Abschaltbedingung nicht berechenbar, bis im Zweig ein Gerät der "
                       "Gerätedatenbank gewählt ist."));

    // A file whose devices all find theirs gets no note; neither does one without the conversion step.
    const QString gut = dir.file(QStringLiteral("Gut.mdb"));
    alt::schreibe(gut, QString::fromUtf8(alt::kSchema)
                           + QStringLiteral("INSERT INTO Programm VALUES ('Version', '1.0.0');"
                                            "INSERT INTO HAK VALUES (1, 1, 5, 63);"));
    strHinweis = QStringLiteral("x");
    ASSERT_TRUE(PruefeDB(gut, QStringLiteral("1.0.0"), strSchritt, &strGrund, &strHinweis));
    EXPECT_TRUE(strHinweis.isEmpty());
    EXPECT_EQ(DateiLeser(gut).wert(QStringLiteral("Select SICHERUNGID From SICHERUNG")), QStringLiteral("103"));
}

// Without a readable device database the old devices would lose their keys for good: the upgrade is
// refused, the file stays byte for byte at its old version, and the next upgrade with the database keys
// them. A file that needs no device conversion does not need the database.
TEST_F(Angleichen, UnreadableDeviceDatabaseRefusesTheUpgrade)
{
    const QString datei = alt::alteDatei(dir, "1.0.0");
    const QByteArray bytes = kptest::readAll(datei);
    struct Fall {
        const char* name;
        const char* inhalt; // of Datenbank/Schutzmodul.mdb; null: no such file
        bool sql = false;
    };
    const Fall faelle[] = {
        {"no database", nullptr},
        {"no database file", "Kein SQLite"},
        {"no device table", "CREATE TABLE Andere (ID INTEGER);", true},
        {"no devices",
         "CREATE TABLE SICHERUNG (ID INTEGER, BAUFORMKENNUNG TEXT, CHARAKTERISTIK TEXT, IBEMESSUNG REAL);", true},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ordner = dir.file(QStringLiteral("programm%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/Datenbank")));
        const QString geraete = ordner + QStringLiteral("/Datenbank/Schutzmodul.mdb");
        if (f.inhalt && f.sql)
            alt::schreibe(geraete, QString::fromUtf8(f.inhalt));
        else if (f.inhalt)
            dir.write(QStringLiteral("programm%1/Datenbank/Schutzmodul.mdb").arg(n - 1), f.inhalt);
        strApplPfad = ordner;
        QString strSchritt, strGrund, strHinweis = QStringLiteral("x");
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund, &strHinweis));
        EXPECT_EQ(strSchritt, QStringLiteral("1.0.6"));
        EXPECT_EQ(strGrund, QStringLiteral("Die Gerätedatenbank „%1“ konnte nicht gelesen werden. Die Datei bleibt "
                                           "unverändert.")
                                .arg(QDir::toNativeSeparators(geraete)));
        EXPECT_TRUE(strHinweis.isEmpty());
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
        EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.0"));
    }

    // A file past the device conversion upgrades without the database.
    const QString v107 = dir.file(QStringLiteral("v107.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), v107));
    QFile::setPermissions(v107, QFile::ReadOwner | QFile::WriteOwner);
    alt::schreibe(v107, QStringLiteral("Update Programm Set Wert = '1.0.7' Where Eintrag = 'Version';"));
    QString strSchritt;
    EXPECT_TRUE(PruefeDB(v107, QStringLiteral("1.0.7"), strSchritt));

    strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt));
    EXPECT_TRUE(err.fake->reports.empty());
    DateiLeser l(datei);
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From SICHERUNG Where SICHERUNGID Is Not Null")),
              QStringLiteral("5"));
}

TEST_F(Angleichen, FileAtVersion1011GetsOnlyTheLastStep)
{
    // Marks that the earlier steps would change: U_zul 5 (1.0.10 sets 3), TypLast 0 for symbol 3 (1.0.11
    // sets it), a device row of the old tables (1.0.6 would convert it).
    const QString datei = dir.file(QStringLiteral("v1011.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    alt::schreibe(datei, QStringLiteral(
                             "Update Programm Set Wert = '1.0.11' Where Eintrag = 'Version';"
                             "Insert Into SpgFall (SpgFallID, ProjektID, U_zul) Values (1, 1, 5);"
                             "Insert Into Verbraucher (SpgFallID, objektid, SymbolID, an, typLast) Values (1, 2, 3, 0, 0);"
                             "Insert Into HAK Values (1, 3, 1, 6);"));
    QString strSchritt;
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.11"), strSchritt));
    DateiLeser l(datei);
    EXPECT_EQ(l.wert(QStringLiteral("Select U_zul From SpgFall")), QStringLiteral("5"));
    EXPECT_EQ(l.wert(QStringLiteral("Select an || '|' || typLast From Verbraucher")), QStringLiteral("-1|0"));
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From Sicherung")), QStringLiteral("0"));
    EXPECT_EQ(l.wert(QStringLiteral("Select Wert From Programm Where Eintrag = 'Version'")), QStringLiteral("1.0.12"));
}

// A file at 1.0.6 to 1.0.11 keeps the device keys an earlier program wrote, which name other devices of the
// delivered device database (there 67, 68 and 69 are LS C 63 A, LS D 6 A and LS D 10 A, 33 is NH1 gL
// 100 A). Every upgrade keys such a device again by design, characteristic and rating, the old "FI" being
// the general type, or leaves it without a key and names it in its note; right keys and devices without a
// key stay. Without the device database such a file is not upgraded and stays as it was.
TEST_F(Angleichen, KeysThatNameAnotherDeviceAreKeyedAgainInEveryUpgrade)
{
    for (const char* version : {"1.0.7", "1.0.11"}) {
        SCOPED_TRACE(version);
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        const QString datei = dir.file(QStringLiteral("v%1.mdb").arg(QLatin1String(version)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        alt::schreibe(
            datei, QStringLiteral("Update Programm Set Wert = '%1' Where Eintrag = 'Version';"
                                  "Insert Into Sicherung (SPGFALLID, OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, "
                                  "NENNSTROM) Values (1, 1, 'FI', 'FI', 67, 0.03), (1, 2, 'FI', 'FI', 68, 0.01), "
                                  "(1, 3, 'FI', 'FI', 69, 0.3), (1, 4, 'NH1', 'gL', 33, 224), "
                                  "(1, 5, 'LS', 'B', 51, 16), (1, 6, 'NH1', 'gL', 33, 100), "
                                  "(1, 7, 'NH00', 'gL', Null, 6), (1, 8, 'FI', 'A', 79, 0.03);")
                       .arg(QLatin1String(version)));

        // No device database: refused, the file byte for byte as it was.
        const QByteArray bytes = kptest::readAll(datei);
        strApplPfad = dir.file(QStringLiteral("ohneGeraete"));
        QString strSchritt, strGrund, strHinweis;
        EXPECT_FALSE(PruefeDB(datei, QLatin1String(version), strSchritt, &strGrund, &strHinweis));
        EXPECT_TRUE(strGrund.startsWith(QStringLiteral("Die Gerätedatenbank „"))) << strGrund.toStdString();
        EXPECT_EQ(kptest::readAll(datei), bytes);

        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        ASSERT_TRUE(PruefeDB(datei, QLatin1String(version), strSchritt, &strGrund, &strHinweis));
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(
            DateiLeser(datei).zeilen(QStringLiteral("Select OBJEKTID, SICHERUNGID From Sicherung Order By OBJEKTID")),
            (QStringList{QStringLiteral("1|79"), QStringLiteral("2|78"), QStringLiteral("3|81"),
                         QStringLiteral("4|NULL"), QStringLiteral("5|51"), QStringLiteral("6|33"),
                         QStringLiteral("7|NULL"), QStringLiteral("8|79")}));
        EXPECT_EQ(strHinweis,
                  QStringLiteral("Folgenden Schutzgeräten der Datei ist kein Gerät der Gerätedatenbank zugeordnet, "
                                 "weil sie keines dieser Bauform, Charakteristik und Bemessung enthält: NH1 gL 224 A "
                                 "(1 Gerät). An ihren Knoten ist die Abschaltbedingung nicht berechenbar, bis im "
                                 "Zweig ein Gerät der Gerätedatenbank gewählt ist."));
        EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.12"));
    }
}

TEST_F(Angleichen, ConsumerFlagsOfStep1011)
{
    const QString datei = dir.file(QStringLiteral("v1010.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    alt::schreibe(datei, QStringLiteral("Update Programm Set Wert = '1.0.10' Where Eintrag = 'Version';"
                                        "Insert Into Verbraucher (SpgFallID, objektid, SymbolID) Values "
                                        "(1, 1, 47), (1, 2, 25), (1, 3, 48), (1, 4, 49);"));
    QString strSchritt;
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.10"), strSchritt));
    DateiLeser l(datei);
    // objektid | TypLast | TypUess | KonstLeistung | Steckdose | Sternpunkt; nothing is set to No.
    EXPECT_EQ(l.zeilen(QStringLiteral("Select objektid, typLast, TypUess, KONSTLEISTUNG, Steckdose, STERNPUNKT "
                                      "From Verbraucher Order By objektid")),
              (QStringList{QStringLiteral("1|0|-1|0|0|0"), QStringLiteral("2|-1|0|-1|0|0"),
                           QStringLiteral("3|-1|0|0|0|0"), QStringLiteral("4|0|0|0|0|0")}));
}

// An old consumer of every type gets the socket flag its type has in the delivered consumer catalogue, so
// that it is checked as the same consumer picked new (dishwasher, microwave, charger, spin dryer among them).
TEST_F(Angleichen, SocketFlagAsTheConsumerCatalogueGivesIt)
{
    QString zusatz;
    for (int t = 0; t <= 46; ++t)
        zusatz += QStringLiteral("INSERT INTO Verbraucher VALUES (3, %1, 100, 0, 1, %2);").arg(100 + t).arg(t);
    const QString datei = alt::alteDatei(dir, "1.0.0", zusatz);
    QString strSchritt;
    ASSERT_TRUE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt));
    DateiLeser l(datei);
    l.cnn->Execute(QStringLiteral("Attach Database ? As katalog"),
                   {QVariant(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/Verbraucher.mdb"))});
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From Verbraucher Where SpgFallID = 3")), QStringLiteral("47"));
    // Symbol, catalogue entry and both flags of every consumer whose flag differs from its type's.
    EXPECT_EQ(
        l.zeilen(QStringLiteral("Select v.SymbolID, v.VerbraucherID, v.Steckdose, k.Steckdose_Default From "
                                "Verbraucher v Left Join katalog.VERBRAUCHERTAB k On k.ID = v.VerbraucherID "
                                "Where v.SpgFallID = 3 And (k.ID Is Null Or v.Steckdose <> k.Steckdose_Default)")),
        QStringList());
    EXPECT_EQ(l.zeilen(QStringLiteral("Select SymbolID From Verbraucher Where SpgFallID = 3 And Steckdose <> 0 And "
                                      "SymbolID In (14, 19, 29, 43) Order By SymbolID")),
              (QStringList{QStringLiteral("14"), QStringLiteral("19"), QStringLiteral("29"), QStringLiteral("43")}));
}

TEST_F(Angleichen, FailedUpgradeLeavesTheFileAsItWas)
{
    struct Fall {
        const char* name;
        const char* version;
        const char* zusatz;
        short antwort;
        bool bericht = true;
    };
    const Fall faelle[] = {
        // No 'Version' row: the stamp finds none; continuing past it does not make a success.
        {"no version row", nullptr, "", 2},
        {"no version row, continue", nullptr, "", 1},
        // A statement that ends the transaction under the upgrade: a device table already there whose key
        // rolls back on the second residual-current device.
        {"rolling back key", "1.0.0",
         "Create Table SICHERUNG (SPGFALLID INTEGER NOT NULL, OBJEKTID INTEGER NOT NULL, BAUFORM TEXT, "
         "CHARAKTERISTIK TEXT, SICHERUNGID INTEGER, NENNSTROM REAL, UNIQUE (BAUFORM) ON CONFLICT ROLLBACK);",
         1},
        // A stamp refused as a value error is passed over without a report, and is still no success.
        {"stamp refused", "1.0.0",
         "Create Table Neu (Eintrag TEXT COLLATE NOCASE, Wert TEXT COLLATE NOCASE CHECK (Wert <> '1.0.12')); "
         "Insert Into Neu Select * From Programm; Drop Table Programm; Alter Table Neu Rename To Programm;",
         2, false},
    };
    for (const Fall& f : faelle) {
        const QString datei = alt::alteDatei(dir, f.version, QString::fromLatin1(f.zusatz), QString::fromLatin1(f.name));
        QStringList vorher;
        {
            vorher = DateiLeser(datei).inhalt();
        }
        const QByteArray bytes = kptest::readAll(datei);
        for (int lauf = 0; lauf < 2; ++lauf) {
            err.fake->reports.clear();
            err.fake->fallback = f.antwort;
            QString strSchritt;
            EXPECT_FALSE(PruefeDB(datei, f.version ? QString::fromLatin1(f.version) : QString(), strSchritt)) << f.name;
            ASSERT_EQ(err.fake->reports.empty(), !f.bericht) << f.name;
            if (f.bericht) {
                EXPECT_EQ(err.fake->reports.back().ort(), QStringLiteral("modZkNetz.PruefeDB")) << f.name;
            }
            if (!f.version) {
                EXPECT_EQ(strSchritt, QStringLiteral("1.0.12"));
            }
            EXPECT_EQ(DateiLeser(datei).inhalt(), vorher) << f.name << " run " << lauf;
            EXPECT_EQ(kptest::readAll(datei), bytes) << f.name << " run " << lauf;
        }
    }
}

// The upgrade's closing check takes a schema row's type as SQLite does, A-Z folded: an old file whose
// trigger, view, index or changed table is typed otherwise is refused as the open refuses it, and so is a
// row whose type names no kind or another kind than its text makes (which SQLite built without its extra
// schema checks would load as its text says). The file stays as it was; a row of the program's own schema
// only spelled otherwise is upgraded.
TEST_F(Angleichen, ASchemaRowIsTheKindSQLiteTakesItFor)
{
    using kptest::SchemaTypSQL;
    using kptest::SchemaZeileSQL;
    // Runs on every consumer row the conversion writes.
    const char* trigger =
        "CREATE TRIGGER boese AFTER UPDATE ON Verbraucher BEGIN UPDATE Verbraucher SET PNenn = 0; END";
    const struct Fall {
        const char* name;
        QString zusatz;
        QString gefunden;        // what the refusal names; empty: the file is upgraded
        bool ohneSQLite = false; // SQLite's own check, which would refuse the row first, is off
    } faelle[] = {
        {"TRIGGER", SchemaZeileSQL("TRIGGER", "boese", "Verbraucher", trigger), QStringLiteral("den Trigger „boese“")},
        {"Trigger", SchemaZeileSQL("Trigger", "boese", "Verbraucher", trigger), QStringLiteral("den Trigger „boese“")},
        {"TABLE",
         QStringLiteral("CREATE TABLE Neu (SpgFallID INTEGER, ObjektID INTEGER, ClassID SMALLINT, Name TEXT COLLATE "
                        "NOCASE, Nr INTEGER, UNIQUE (ObjektID) ON CONFLICT REPLACE); INSERT INTO Neu SELECT * FROM "
                        "Objekt; DROP TABLE Objekt; ALTER TABLE Neu RENAME TO Objekt;")
             + SchemaTypSQL("Objekt", "TABLE"),
         QStringLiteral("die Bedingung „UNIQUE (ObjektID) ON CONFLICT REPLACE“ der Tabelle „Objekt“")},
        {"VIEW", SchemaZeileSQL("VIEW", "Ansicht", "Ansicht", "CREATE VIEW Ansicht AS SELECT * FROM Objekt"),
         QStringLiteral("die Sicht „Ansicht“")},
        {"Index", QStringLiteral("CREATE INDEX Namen ON Verbraucher (PNenn);") + SchemaTypSQL("Namen", "Index"),
         QStringLiteral("den Index „Namen“ der Tabelle „Verbraucher“")},
        {"no kind", SchemaZeileSQL("tabelle", "boese", "Verbraucher", trigger),
         QStringLiteral("den Schemaeintrag „boese“ der unbekannten Art „tabelle“"), true},
        {"another kind than its text", SchemaZeileSQL("view", "boese", "Verbraucher", trigger),
         QStringLiteral("den Schemaeintrag „boese“ der Art „view“, die sein Text nicht anlegt"), true},
        {"as written", {}, {}},
        {"a key's index typed INDEX", SchemaTypSQL("sqlite_autoindex_Modul_1", "INDEX"), {}},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const kptest::OhneSQLiteSchemaPruefung ohne(f.ohneSQLite);
        const QString datei = alt::alteDatei(dir, "1.0.0", f.zusatz, QStringLiteral("Art%1").arg(++n));
        const QByteArray bytes = kptest::readAll(datei);
        QString strSchritt, strGrund;
        const bool blnAngeglichen = PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund);
        EXPECT_TRUE(err.fake->reports.empty());
        if (f.gefunden.isEmpty()) {
            EXPECT_TRUE(blnAngeglichen) << strGrund.toStdString();
            EXPECT_EQ(GibMirDBVersion(datei), kAktuelleDBVersion);
            continue;
        }
        EXPECT_FALSE(blnAngeglichen);
        EXPECT_EQ(strGrund, FremdeSchemaMeldung(datei, {f.gefunden}));
        EXPECT_EQ(kptest::readAll(datei), bytes);
    }
}

TEST_F(Angleichen, DamagedFileIsNotStampedAndNamesWhatItLacks)
{
    struct Fall {
        const char* name;
        const char* zusatz;
        const char* fehlt;
    };
    const Fall faelle[] = {
        {"no consumers", "Drop Table Verbraucher;", "die Tabelle „Verbraucher“"},
        {"no cables", "Drop Table Leitung;", "die Tabelle „Leitung“"},
        {"no plans", "Drop Table SpgFall;", "die Tabelle „SpgFall“"},
        {"view for a table", "Drop Table Leitung; Create View Leitung As Select 1 As SpgFallID;",
         "„Leitung“ ist eine Sicht und keine Tabelle"},
        {"column and table", "Alter Table Verbraucher Drop Column PNenn; Drop Table Deckblatt;",
         "die Spalte „PNenn“ der Tabelle „Verbraucher“, die Tabelle „Deckblatt“"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = alt::alteDatei(dir, "1.0.0", QString::fromUtf8(f.zusatz), QString::fromLatin1(f.name));
        const QByteArray bytes = kptest::readAll(datei);
        QString strSchritt, strGrund;
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund));
        EXPECT_EQ(strSchritt, QStringLiteral("1.0.12"));
        EXPECT_EQ(strGrund, QStringLiteral("In der Datei „%1“ fehlt, was die aktuelle Version braucht: %2. Die Datei bleibt "
                                           "unverändert.")
                                .arg(QDir::toNativeSeparators(datei), QString::fromUtf8(f.fehlt)));
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
        EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.0"));
    }
}

// What the check asks for is what the template holds, but for the old device tables only the upgrade reads.
TEST(AktuellesSchema, IsTheTemplatesTablesAndColumns)
{
    kptest::TempDir dir;
    const QString vorlage = dir.file(QStringLiteral("Vorlage.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), vorlage));
    DateiLeser l(vorlage);
    QStringList inVorlage;
    for (const QString& t : l.zeilen(QStringLiteral("Select name From sqlite_master Where type = 'table' And name Not In "
                                                    "('sqlite_sequence', 'HAK', 'SICHERUNGNH', 'SICHERUNGLS', 'FI')")))
        for (const QString& c : l.zeilen(QStringLiteral("Select name From pragma_table_info('%1')").arg(t)))
            inVorlage << (t + QLatin1Char('.') + c).toLower();
    QStringList imSchema;
    for (const SchemaTabelle& t : AktuellesSchema())
        for (const QString& c : t.spalten)
            imSchema << (t.strTabelle + QLatin1Char('.') + c).toLower();
    inVorlage.sort();
    imSchema.sort();
    EXPECT_EQ(imSchema, inVorlage);
    EXPECT_TRUE(FehlendesSchema(l.cnn).isEmpty());
}

TEST_F(Angleichen, FileThatCannotBeOpened)
{
    QString strSchritt = QStringLiteral("x");
    EXPECT_FALSE(PruefeDB(dir.file(QStringLiteral("fehlt.mdb")), QString(), strSchritt));
    EXPECT_TRUE(strSchritt.isEmpty());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Angleichen, AConversionThatChangesFewerRowsIsNotStamped)
{
    // The steps pass over statements that fail; what they converted shows in the rows they changed, and a
    // statement that failed gives its reason.
    struct Fall {
        const char* name;
        const char* zusatz;
        const char* schritt;
        const char* grund; // %1 the file
    };
    const Fall faelle[] = {
        // A key that makes the consumer conversion skip the row whose catalogue id another row holds.
        {"ignoring key",
         "Create Table Neu (SpgFallID INTEGER, objektid INTEGER, PNenn REAL, QNenn REAL, Anzahl INTEGER, Typ INTEGER, "
         "VerbraucherID INTEGER, UNIQUE (VerbraucherID) ON CONFLICT IGNORE); Insert Into Neu (SpgFallID, objektid, "
         "PNenn, QNenn, Anzahl, Typ) Select * From Verbraucher; Insert Into Neu (SpgFallID, objektid, VerbraucherID) "
         "Values (9, 1, 1); Drop Table Verbraucher; Alter Table Neu Rename To Verbraucher;",
         "1.0.7",
         "In der Datei „%1“ hat die Umrechnung der Tabelle „Verbraucher“ 0 von 1 Zeilen geändert. Die Datei bleibt "
         "unverändert."},
        // A plan column already there whose condition refuses the value the step sets.
        {"failing update", "Alter Table SpgFall Add Column U_zul REAL CHECK (U_zul < 3);", "1.0.10",
         "In der Datei „%1“ hat die Umrechnung der Tabelle „SPGFALL“ 0 von 1 Zeilen geändert. Die Datei „%1“ "
         "lässt einen Wert nicht zu: er verletzt eine ihrer Bedingungen. Die Datei bleibt unverändert."},
        // A device table already there, whose condition refuses some of the converted devices.
        {"refusing table",
         "Create Table SICHERUNG (SPGFALLID INTEGER NOT NULL, OBJEKTID INTEGER NOT NULL CHECK (OBJEKTID < 5), "
         "BAUFORM TEXT, CHARAKTERISTIK TEXT, SICHERUNGID INTEGER, NENNSTROM REAL);",
         "1.0.6",
         "In der Datei „%1“ hat die Umrechnung der Tabelle „SICHERUNG“ 0 von 1 Zeilen geändert. Die Datei „%1“ "
         "lässt einen Wert nicht zu: er verletzt eine ihrer Bedingungen. Die Datei bleibt unverändert."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = alt::alteDatei(dir, "1.0.0", QString::fromUtf8(f.zusatz), QString::fromLatin1(f.name));
        const QByteArray bytes = kptest::readAll(datei);
        err.fake->fallback = 1;
        QString strSchritt, strGrund;
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund));
        EXPECT_EQ(strSchritt, QString::fromLatin1(f.schritt));
        EXPECT_EQ(strGrund, QString::fromUtf8(f.grund).arg(QDir::toNativeSeparators(datei)));
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
    }
}

TEST_F(Angleichen, ADamagedFileIsNotUpgraded)
{
    // The steps pass over what fails: a damaged file would be stamped.
    struct Fall {
        const char* name;
        bool seite;        // the consumer table's page gets a type no page has; else the free-list count is wrong
        const char* grund; // %1 the file
        bool index = false; // in place of either: the consumer index points consumer 7's entry at consumer 8's row
    };
    const Fall faelle[] = {
        {"page", true, "Die Datenbank „%1“ ist beschädigt. Sie wird nicht angeglichen und bleibt unverändert."},
        {"free list", false,
         "Die Datenbank „%1“ ist beschädigt: die Prüfung fand 1 Fehler. Sie wird nicht angeglichen und bleibt "
         "unverändert."},
        {"index", false,
         "Die Datenbank „%1“ ist beschädigt: die Prüfung fand 1 Fehler. Sie wird nicht angeglichen und bleibt "
         "unverändert.",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = alt::alteDatei(
            dir, "1.0.0",
            f.index ? QStringLiteral("CREATE INDEX Verbraucher_Objekt ON Verbraucher (SpgFallID, objektid);")
                    : QString(),
            QString::fromLatin1(f.name));
        qint64 stelle = 36; // the header's count of free pages
        if (f.seite) {
            DateiLeser l(datei);
            const int seite =
                l.wert(QStringLiteral("Select rootpage From sqlite_master Where name = 'Verbraucher'")).toInt();
            ASSERT_GT(seite, 1);
            stelle = static_cast<qint64>(seite - 1) * l.wert(QStringLiteral("PRAGMA page_size")).toInt();
        }
        if (f.index) {
            kptest::IndexVerfaelschen(datei, "Verbraucher_Objekt",
                                      QStringLiteral("UPDATE Verbraucher_Objekt SET zeile = (SELECT rowid FROM "
                                                     "Verbraucher WHERE objektid = 8) WHERE objektid = 7"));
            ASSERT_FALSE(HasFatalFailure());
        } else {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            ASSERT_TRUE(d.seek(stelle));
            ASSERT_EQ(d.write(f.seite ? QByteArray(1, '\x01') : QByteArray("\0\0\0\x05", 4)), f.seite ? 1 : 4);
        }
        const QByteArray bytes = kptest::readAll(datei);
        QString strSchritt, strGrund;
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund));
        EXPECT_TRUE(strSchritt.isEmpty());
        EXPECT_EQ(strGrund, QString::fromUtf8(f.grund).arg(QDir::toNativeSeparators(datei)));
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
    }
}

// A file whose name holds "%2" or "%3" stands in the upgrade's reasons as named, and the counts stand where
// they belong.
TEST_F(Angleichen, AFileNameWithAPercentSignStandsInTheReasonAsNamed)
{
    struct Fall {
        const char* name;
        const char* zusatz;
        bool freiliste;    // the header's count of free pages made wrong
        const char* grund; // %1 the file
    };
    const Fall faelle[] = {
        {"Plan %2", "", true,
         "Die Datenbank „%1“ ist beschädigt: die Prüfung fand 1 Fehler. Sie wird nicht angeglichen und bleibt "
         "unverändert."},
        // A key that makes the consumer conversion skip its row.
        {"Halle %3 %5",
         "Create Table Neu (SpgFallID INTEGER, objektid INTEGER, PNenn REAL, QNenn REAL, Anzahl INTEGER, Typ INTEGER, "
         "VerbraucherID INTEGER, UNIQUE (VerbraucherID) ON CONFLICT IGNORE); Insert Into Neu (SpgFallID, objektid, "
         "PNenn, QNenn, Anzahl, Typ) Select * From Verbraucher; Insert Into Neu (SpgFallID, objektid, VerbraucherID) "
         "Values (9, 1, 1); Drop Table Verbraucher; Alter Table Neu Rename To Verbraucher;",
         false,
         "In der Datei „%1“ hat die Umrechnung der Tabelle „Verbraucher“ 0 von 1 Zeilen geändert. Die Datei bleibt "
         "unverändert."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = alt::alteDatei(dir, "1.0.0", QString::fromUtf8(f.zusatz), QString::fromUtf8(f.name));
        if (f.freiliste) {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            ASSERT_TRUE(d.seek(36));
            ASSERT_EQ(d.write(QByteArray("\0\0\0\x05", 4)), 4);
        }
        QString strSchritt, strGrund;
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund));
        EXPECT_EQ(strGrund, QString::fromUtf8(f.grund).arg(QDir::toNativeSeparators(datei)));
    }
}

// A value above the program's length bound is named as such: where SQLite's check of the file takes a
// schema text that long for a lack of memory, and where a conversion cannot read a value. Below the bound
// the value is upgraded and the table named as foreign.
TEST_F(Angleichen, AValueBeyondTheBoundIsNamedAsSuch)
{
    const int n = kp::ado::kWertGrenze + 1;
    struct Fall {
        const char* name;
        QString zusatz;
        const char* grund; // %1 the file; none when the file is upgraded
    };
    const Fall faelle[] = {
        // The long text made by SQLite itself: a script that long takes seconds to build and parse.
        {"schema text",
         QStringLiteral("Create Table Notizen (x TEXT DEFAULT 'a'); PRAGMA writable_schema = ON; Update sqlite_master "
                        "Set sql = 'CREATE TABLE Notizen (x TEXT DEFAULT ''' || hex(zeroblob(%1)) || ''')' Where "
                        "name = 'Notizen'; PRAGMA writable_schema = OFF;")
             .arg(n / 2 + 1),
         "Ein Wert ist zu groß für die Datei „%1“. Sie wird nicht angeglichen und bleibt unverändert."},
        {"consumer value",
         QStringLiteral("Insert Into Verbraucher (SpgFallID, objektid, PNenn) Values (9, 1, zeroblob(%1));").arg(n),
         "In der Datei „%1“ hat die Umrechnung der Tabelle „Verbraucher“ 0 von 5 Zeilen geändert. Ein Wert ist zu "
         "groß für die Datei „%1“. Die Datei bleibt unverändert."},
        // Below the bound the table is read and named as any table the program does not make.
        {"short schema text", QStringLiteral("Create Table Notizen (x TEXT DEFAULT 'a');"),
         "Die Datei „%1“ enthält die Tabelle „Notizen“. Nichts davon enthält eine Projektdatei dieses Programms; es "
         "könnte beim Lesen und Speichern Daten ändern, verwerfen oder aufhalten. Die Datei wird nicht geöffnet."},
        {"short consumer value",
         QStringLiteral("Insert Into Verbraucher (SpgFallID, objektid, PNenn) Values (9, 1, zeroblob(10));"), nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = alt::alteDatei(dir, "1.0.0", f.zusatz, QString::fromLatin1(f.name));
        const QByteArray bytes = kptest::readAll(datei);
        QString strSchritt, strGrund;
        EXPECT_EQ(PruefeDB(datei, QStringLiteral("1.0.0"), strSchritt, &strGrund), !f.grund);
        EXPECT_TRUE(err.fake->reports.empty());
        if (f.grund) {
            EXPECT_EQ(strGrund, QString::fromUtf8(f.grund).arg(QDir::toNativeSeparators(datei)));
            EXPECT_EQ(kptest::readAll(datei), bytes);
        } else {
            EXPECT_TRUE(strGrund.isEmpty()) << strGrund.toStdString();
            EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.12"));
        }
    }
}
