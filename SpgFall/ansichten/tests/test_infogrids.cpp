// Tests of the information panel: grid geometry, the project grid from a project database, the cell
// writers, and the hover fill per element kind and result state with the guarded lookups.
#include "SpgFall/ansichten/modToolTipModul.h"
#include "SpgFall/ansichten/tests/PlanFixture.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "platform/controls/Formular.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <sqlite3.h>

namespace {

class InfoGrids : public PlanFixture {
protected:
    InfoGrids()
    {
        panel.resize(kp::tw(9000), kp::tw(1500));
        projekt = new kp::Grid(&panel);
        info = new kp::Grid(&panel);
        InitProjektGrid(*projekt, 9000, 1500, 9000, 0);
        InitToolTipGrid(*info, 9000, 1500, 10 + 4825, 10);
    }
    QString c(int r, int col) const { return info->TextMatrix(r, col); }
    // Fills the info grid for the element as the editor's mouse move does.
    bool hover(int32_t id, int32_t zusatz = 1)
    {
        letzte = {id, zusatz};
        udtToolTip rec;
        rec.oObjekt = obj(id);
        rec.lngClassID = rec.oObjekt->ClassID();
        rec.lngZusatz = zusatz;
        return AktualisiereInfoGrid(*info, rec, {netz.get(), netz->ErgebnisStatus(), blnGewerbebau});
    }
    QStringList spalte(int col) const
    {
        QStringList s;
        for (int r = 0; r <= 5; ++r)
            s << c(r, col);
        return s;
    }
    // The panel as wide as an editor on a common screen, for a look at it.
    void bild(const QString& name)
    {
        panel.resize(kp::tw(16000), kp::tw(2010));
        InitToolTipGrid(*info, 16000, 2010, 10 + 4825, 10);
        hover(letzte.first, letzte.second);
        FuelleDeckblattDaten(*projekt, {nullptr, 0, blnGewerbebau});
        panel.show();
        png(panel, name);
        panel.hide();
    }

    std::pair<int32_t, int32_t> letzte{1, 1};
    QWidget panel;
    kp::Grid* projekt = nullptr;
    kp::Grid* info = nullptr;
};

// A project file made from the delivered template (empty Deckblatt and Projekt tables).
kp::ado::ConnectionPtr projektDb(const QString& datei)
{
    EXPECT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
    QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto cnn = std::make_shared<kp::ado::Connection>();
    cnn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei);
    return cnn;
}

} // namespace

TEST_F(InfoGrids, GeometryOfTheExample)
{
    const InfoGridMasse m = InfoGridGeometrie(9000, 10 + 4825, 10);
    EXPECT_EQ(m.links, 4860);
    EXPECT_EQ(m.breite, 4090);
    EXPECT_EQ(m.spalten, (std::array<long, 4>{818, 1227, 900, 1145}));
    // The widgets stand at the nearest pixel.
    EXPECT_EQ(info->x(), kp::tw(4860));
    EXPECT_EQ(info->width(), kp::tw(4090));
    EXPECT_EQ(info->ColWidth(1), kp::tw(1227) * 15);
    EXPECT_EQ(info->ColWidth(3), kp::tw(1145) * 15);
    EXPECT_EQ(projekt->geometry().topLeft(), QPoint(kp::tw(10), kp::tw(10)));
    EXPECT_EQ(projekt->width(), kp::tw(4825));
    EXPECT_EQ(projekt->TextMatrix(3, 0), QStringLiteral("Anlagenbez.:"));
    EXPECT_EQ(info->Rows(), 6);
    EXPECT_EQ(info->Cols(), 4);
}

TEST_F(InfoGrids, ProjectGridFromTheProjectDatabase)
{
    kptest::TempDir dir;
    auto cnn = projektDb(dir.file("p.mdb"));
    // No project file: blanks, the plan type, and rows 3 and 4 emptied.
    projekt->setTextMatrix(3, 1, "alt");
    FuelleDeckblattDaten(*projekt, {nullptr, 0, true});
    EXPECT_EQ(projekt->TextMatrix(0, 1), QStringLiteral(" "));
    EXPECT_EQ(projekt->TextMatrix(3, 1), QString());
    EXPECT_EQ(projekt->TextMatrix(5, 1), QStringLiteral("Gewerbebau"));
    // Empty Deckblatt (a project file made from the template): blanks, the plan type and the plan's name and
    // user; nothing of the project shown before stays behind.
    cnn->Execute("INSERT INTO Projekt (ProjektID, Bezeichnung, Anwender) VALUES (7, 'Plan B', 'Huber')");
    projekt->setTextMatrix(0, 1, "Projekt A ");
    projekt->setTextMatrix(3, 1, "Plan A");
    FuelleDeckblattDaten(*projekt, {cnn, 7, false});
    EXPECT_EQ(projekt->TextMatrix(0, 1), QStringLiteral(" "));
    EXPECT_EQ(projekt->TextMatrix(3, 1), QStringLiteral("Plan B"));
    EXPECT_EQ(projekt->TextMatrix(4, 1), QStringLiteral("Huber"));
    EXPECT_EQ(projekt->TextMatrix(5, 1), QStringLiteral("Wohnungsbau"));
    // Unsaved plan (ID 0): rows 0..2 and 5 refreshed, 3 and 4 emptied; Null shows a blank.
    cnn->Execute("INSERT INTO Deckblatt (ProjektName, Projektnr, InstallationsOrt) VALUES (NULL, 'P-17', 'Halle 3')");
    cnn->Execute("INSERT INTO Projekt (ProjektID, Bezeichnung, Anwender) VALUES (5, NULL, 'Meier')");
    projekt->setTextMatrix(3, 1, "Plan A");
    FuelleDeckblattDaten(*projekt, {cnn, 0, true});
    EXPECT_EQ(projekt->TextMatrix(0, 1), QStringLiteral(" "));
    EXPECT_EQ(projekt->TextMatrix(1, 1), QStringLiteral("P-17 "));
    EXPECT_EQ(projekt->TextMatrix(2, 1), QStringLiteral("Halle 3 "));
    EXPECT_EQ(projekt->TextMatrix(3, 1), QString());
    EXPECT_EQ(projekt->TextMatrix(4, 1), QString());
    EXPECT_EQ(projekt->TextMatrix(5, 1), QStringLiteral("Gewerbebau"));
    // Saved plan: name (Null: empty) and user.
    FuelleDeckblattDaten(*projekt, {cnn, 5, false});
    EXPECT_EQ(projekt->TextMatrix(3, 1), QString());
    EXPECT_EQ(projekt->TextMatrix(4, 1), QStringLiteral("Meier"));
    EXPECT_TRUE(fehler->reports.empty());
    // A missing table goes to the error component under the procedure's name.
    cnn->Execute("DROP TABLE Projekt");
    FuelleDeckblattDaten(*projekt, {cnn, 5, false});
    ASSERT_EQ(fehler->reports.size(), 1u);
    EXPECT_EQ(fehler->reports[0].ort(), QStringLiteral("modToolTipModul.FuelleDeckblattDaten"));
}

// A cover sheet that cannot be read is reported with the database's own reason: a value above the
// program's length bound (written by another program), a missing table. A short value is read.
TEST_F(InfoGrids, AnUnreadableCoverSheetIsReportedWithItsReason)
{
    kptest::TempDir dir;
    const QString datei = dir.file("p.mdb");
    auto cnn = projektDb(datei);
    const QString name = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
    struct Fall {
        QString sql; // run by a program without the bound
        QString meldung;
    };
    const Fall faelle[] = {
        {QStringLiteral("Insert Into Deckblatt (Kunde1) Values (zeroblob(%1))").arg(kp::ado::kWertGrenze + 1),
         QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.").arg(name)},
        {QStringLiteral("Drop Table Deckblatt"),
         QStringLiteral("In der Datei „%1“ fehlt die Tabelle „Deckblatt“.").arg(name)},
        {QStringLiteral(
             "Create Table Deckblatt (Kunde1 TEXT, ProjektName TEXT, Projektnr TEXT, InstallationsOrt TEXT); "
             "Insert Into Deckblatt Values (zeroblob(10), 'Halle', 'P-1', 'Ort')"),
         QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql.left(60).toStdString());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, f.sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
        fehler->reports.clear();
        FuelleDeckblattDaten(*projekt, {cnn, 0, false});
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(fehler->reports.empty());
            EXPECT_EQ(projekt->TextMatrix(0, 1), QStringLiteral("Halle "));
        } else {
            ASSERT_EQ(fehler->reports.size(), 1u);
            EXPECT_EQ(fehler->reports[0].ort(), QStringLiteral("modToolTipModul.FuelleDeckblattDaten"));
            EXPECT_EQ(fehler->reports[0].description, f.meldung);
        }
    }
}

// The panel is filled again and again: a failure that stays is reported by its first fill only. A fill that
// meets no failure, another connection, or the user's "retry" lets it be reported again.
TEST_F(InfoGrids, AFailureThatStaysIsReportedOnce)
{
    kptest::TempDir dir;
    const QString datei = dir.file("p.mdb");
    auto cnn = projektDb(datei);
    const auto roh = [&](const QString& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    };
    const QString zuGross =
        QStringLiteral("Insert Into Deckblatt (Kunde1) Values (zeroblob(%1))").arg(kp::ado::kWertGrenze + 1);
    roh(zuGross);
    DeckblattMeldung gemeldet;
    const auto fuelle = [&](const kp::ado::ConnectionPtr& c) {
        FuelleDeckblattDaten(*projekt, {c, 0, false, &gemeldet});
        return fehler->reports.size();
    };
    EXPECT_EQ(fuelle(cnn), 1u);
    EXPECT_EQ(fuelle(cnn), 1u);
    EXPECT_EQ(fuelle(cnn), 1u);
    // The file opened anew.
    auto neu = projektDb(dir.file("q.mdb"));
    neu->Close();
    neu->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei);
    EXPECT_EQ(fuelle(neu), 2u);
    EXPECT_EQ(fuelle(neu), 2u);
    // The cover sheet readable for one fill.
    roh(QStringLiteral("Delete From Deckblatt"));
    EXPECT_EQ(fuelle(neu), 2u);
    roh(zuGross);
    EXPECT_EQ(fuelle(neu), 3u);
    // Another failure on the same file.
    roh(QStringLiteral("Drop Table Deckblatt"));
    EXPECT_EQ(fuelle(neu), 4u);
    EXPECT_EQ(fuelle(neu), 4u);
    // "Retry" runs the step again, and its failure is told again.
    gemeldet = {};
    fehler->answers = {0};
    EXPECT_EQ(fuelle(neu), 6u);
    for (const auto& r : fehler->reports)
        EXPECT_EQ(r.ort(), QStringLiteral("modToolTipModul.FuelleDeckblattDaten"));
}

// The user answers a failed read with "go on": the fill reports it once, shows blanks where it could not
// read, and reads nothing of what failed. The row of the cover sheet, and the plan's record.
TEST_F(InfoGrids, AFailedReadTheUserGoesOnAfterIsReportedOnceWithBlanks)
{
    const QString zuGross = QStringLiteral("zeroblob(%1)").arg(kp::ado::kWertGrenze + 1);
    struct Fall {
        const char* name;
        QString sql;
        QStringList zellen; // rows 0 to 5 afterwards
    };
    const Fall faelle[] = {
        {"cover sheet",
         QStringLiteral("Insert Into Deckblatt (ProjektName, Kunde1) Values ('Halle', %1);"
                        "Insert Into Projekt (ProjektID, Bezeichnung, Anwender) Values (7, 'Plan B', 'Huber')")
             .arg(zuGross),
         {" ", " ", " ", "Plan B", "Huber", "Wohnungsbau"}},
        {"plan record",
         QStringLiteral("Insert Into Deckblatt (ProjektName) Values ('Halle');"
                        "Insert Into Projekt (ProjektID, Bezeichnung, Anwender) Values (7, 'Plan B', %1)")
             .arg(zuGross),
         {"Halle ", " ", " ", "", "", "Wohnungsbau"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kptest::TempDir dir;
        const QString datei = dir.file("p.mdb");
        auto cnn = projektDb(datei);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, f.sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
        // What an earlier project left in the grid.
        for (int r = 0; r <= 4; ++r)
            projekt->setTextMatrix(r, 1, QStringLiteral("alt"));
        fehler->reports.clear();
        fehler->answers = {1};
        FuelleDeckblattDaten(*projekt, {cnn, 7, false});
        ASSERT_EQ(fehler->reports.size(), 1u);
        EXPECT_EQ(fehler->reports[0].description,
                  QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.")
                      .arg(QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath())));
        QStringList zellen;
        for (int r = 0; r <= 5; ++r)
            zellen << projekt->TextMatrix(r, 1);
        EXPECT_EQ(zellen, f.zellen);
    }
}

TEST_F(InfoGrids, CellWriters)
{
    SchreibeWertepaar(*info, 2, 3, "x", "y", 0);
    EXPECT_EQ(spalte(0).join(""), QString());
    SchreibeWertepaar(*info, 2, 2, "L", "W", kInfoBlau);
    EXPECT_EQ(c(2, 2), QStringLiteral("L"));
    EXPECT_EQ(info->CellForeColor(2, 3), QColor(0, 0, 255));
    FuelleNameStatus(*info, "K1", 4);
    EXPECT_EQ(c(0, 3), QStringLiteral("Spannungsfall"));
    EXPECT_EQ(info->CellForeColor(0, 3), QColor(255, 0, 0));
    InfoWerte w;
    w[9] = {"zehn", kInfoBlau};
    FuelleGridInfo(*info, w);
    EXPECT_EQ(c(5, 3), QStringLiteral("zehn"));
    EXPECT_EQ(LeiterText(pen::PEN, LeiterFlags{false, false, true, false}), QStringLiteral("L2 / PEN"));
    EXPECT_EQ(LeiterText(pen::PE, LeiterFlags{false, true, false, false}), QStringLiteral("L1 / PE"));
    EXPECT_EQ(LeiterText(-1, LeiterFlags{false, true, true, true}), QStringLiteral("L1 / L2 / L3 / "));
    EXPECT_EQ(GibObjektName(*netz, 0), QString());
    EXPECT_EQ(GibObjektName(*netz, -1), QString());
}

TEST_F(InfoGrids, SupplyTnAndTt)
{
    hover(1);
    EXPECT_EQ(spalte(0), (QStringList{"Name:", "Nennspannung:", "Betriebsspg.:", "zul. Spgfall:", "Netztyp:", ""}));
    EXPECT_EQ(c(1, 1), QStringLiteral("400 V"));
    EXPECT_EQ(c(4, 1), QStringLiteral("TN"));
    EXPECT_EQ(c(1, 3), QStringLiteral("500 MVA"));
    EXPECT_EQ(c(5, 3), QStringLiteral("6,3 kW"));
    netz->setNetzSystem("TT");
    hover(1);
    EXPECT_EQ(c(1, 2), QStringLiteral("Erdleiterwiderstand:"));
    EXPECT_EQ(c(1, 3), QStringLiteral("4 Ohm"));
    EXPECT_EQ(c(2, 3), QString());
}

TEST_F(InfoGrids, NodeByResultState)
{
    auto z = zweig(2, {klasse::Leitung, klasse::Sicherung}, "UV1");
    // Fed by the supply: name and status only, whatever the state.
    for (int16_t s : {0, 1, 2}) {
        netz->setErgebnisStatus(s);
        hover(2);
        EXPECT_EQ(spalte(0).join(""), QString()) << s;
        EXPECT_EQ(c(0, 1), obj(2)->Name());
    }
    netz->setErgebnisStatus(ergebnis::Keine);
    hover(z.ende);
    EXPECT_EQ(c(0, 0), QStringLiteral("Knoten:"));
    EXPECT_EQ(c(2, 0), QStringLiteral("Anschluss:"));
    EXPECT_EQ(c(2, 1), QStringLiteral("L1 / L2 / L3 / N / PE"));
    netz->setErgebnisStatus(ergebnis::Berechnet);
    ergebnis(z.ende, 10.0);
    hover(z.ende);
    EXPECT_EQ(c(4, 0), QStringLiteral("Strom I"));
    EXPECT_EQ(c(3, 1), QStringLiteral("[230,0 ; 230,0 ; 230,0] V"));
    EXPECT_EQ(info->CellForeColor(3, 1), QColor(0, 0, 255));
    EXPECT_EQ(c(3, 3), QStringLiteral("6,9 kW"));
    // Gewerbebau TT after a check run: trip current 2500 A in row 5, column 3.
    netz->setErgebnisStatus(ergebnis::Geprueft);
    blnGewerbebau = true;
    netz->setNetzSystem("TT");
    auto k = knoten(z.ende);
    k->Set_Strombegrenzung(1250.0);
    k->Set_Spannungsfall(3.0, 1.5, true);
    k->setAusloesestrom_min(2500.0);
    hover(z.ende);
    EXPECT_EQ(c(5, 3), QStringLiteral("2,5 kA"));
    EXPECT_EQ(c(5, 2), QStringLiteral("Auslösestrom:"));
    EXPECT_EQ(c(2, 1), QStringLiteral("L1 / L2 / L3 / N / PE"));
    EXPECT_EQ(c(3, 1), QStringLiteral("1,3 kA"));
    EXPECT_EQ(c(4, 1), QStringLiteral("1,50 %"));
    EXPECT_EQ(c(5, 1), QStringLiteral("3,0 %"));
    bild("info_knoten");
    // Wohnungsbau: no short-circuit values.
    blnGewerbebau = false;
    hover(z.ende);
    EXPECT_EQ(c(5, 3), QString());
    EXPECT_EQ(spalte(2).join(""), QStringLiteral("Status:"));
}

TEST_F(InfoGrids, ConsumerRows)
{
    auto z = zweig(2, {klasse::Leitung}, "UV1");
    const int32_t id = verbraucher(z.ende, "Pumpe", 2);
    auto v = objektAls<clsVerbraucher>(obj(id));
    v->Set_Titel("Motor");
    v->Set_PNenn(4000);
    v->Set_Cos(0.9);
    blnGewerbebau = true;
    hover(id);
    EXPECT_EQ(c(0, 0), QStringLiteral("Bezeichnung:"));
    EXPECT_EQ(c(1, 1), QStringLiteral("Motor"));
    EXPECT_EQ(c(3, 0), QStringLiteral("Anzahl:"));
    EXPECT_EQ(c(3, 1), QStringLiteral("2 "));
    EXPECT_EQ(c(4, 1), QStringLiteral("4,0 kW"));
    EXPECT_EQ(c(5, 0), QStringLiteral("Leistungsfaktor:"));
    EXPECT_EQ(c(5, 1), QStringLiteral("0,9 "));
    EXPECT_EQ(c(1, 2), QStringLiteral("Ein:"));
    EXPECT_EQ(c(1, 3), QStringLiteral("ja"));
    EXPECT_EQ(c(5, 2), QStringLiteral("Verbraucherstrom:"));
    // 4000 W / 0.9 / (400 V * sqrt 3) = 6.415 A per unit, two units.
    EXPECT_EQ(c(5, 3), QStringLiteral("12,8 A"));
    v->Set_Anforderung("  III ");
    v->Set_Schutzpegel(1.5);
    hover(id);
    EXPECT_EQ(c(4, 0), QStringLiteral("Anfroderungskl.:"));
    EXPECT_EQ(c(5, 0), QStringLiteral("Schutzpegel.:"));
    EXPECT_EQ(c(5, 1), QStringLiteral("1,5 kV"));
}

// Hovering runs on every mouse move: a consumer whose current cannot be computed shows
// "< undefiniert >" in place of the current and never opens a message box.
TEST_F(InfoGrids, ConsumerCurrentThatCannotBeComputedIsUndefinedWithoutABox)
{
    auto z = zweig(2, {klasse::Leitung}, "UV1");
    const int32_t id = verbraucher(z.ende, "Pumpe", 1);
    auto v = objektAls<clsVerbraucher>(obj(id));
    v->Set_PNenn(4000);
    struct Fall {
        const char* name;
        double cos, un;
    };
    for (const Fall& f : {Fall{"cos phi 1.2", 1.2, 400}, Fall{"Un 0 V", 0.9, 0}, Fall{"Un -400 V", 0.9, -400}}) {
        SCOPED_TRACE(f.name);
        v->Set_Cos(f.cos);
        netz->setUn(f.un);
        kp::MsgBoxRecorder boxen;
        for (int bewegung = 0; bewegung < 3; ++bewegung)
            EXPECT_TRUE(hover(id));
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_EQ(c(5, 2), QStringLiteral("Verbraucherstrom:"));
        EXPECT_EQ(c(5, 3), QStringLiteral("< undefiniert >"));
        // The stored values still show.
        EXPECT_EQ(c(0, 1), QStringLiteral("Pumpe"));
        EXPECT_EQ(c(4, 1), QStringLiteral("4,0 kW"));
    }
    // Sound values again: 4000 W / 0.9 / (400 V * sqrt 3) = 6.415 A.
    v->Set_Cos(0.9);
    netz->setUn(400);
    hover(id);
    EXPECT_EQ(c(5, 3), QStringLiteral("6,4 A"));
    EXPECT_TRUE(fehler->reports.empty());
}

TEST_F(InfoGrids, CableBranchAndDevices)
{
    auto z = zweig(2,
                   {klasse::Leitung, klasse::Sicherung, klasse::Leitungsschutzschalter, klasse::Motorschutzschalter,
                    klasse::Zaehler, klasse::Schalter},
                   "UV1");
    obj(z.zweig)->setName("Zweig A");
    kabel(z.glieder[0], "NYM-J 5x", 2.5, 12.5);
    objektAls<clsLeitung>(obj(z.glieder[0]))->Set_Parameter(0.1, 0.002, 0.1, 0.002);
    objektAls<clsLeitung>(obj(z.glieder[0]))->Set_Parameter2("C", 30, 2, 1, 23.5);
    geraet(z.glieder[1], -1, 0, "", "");
    geraet(z.glieder[2], -1, 0, "", "");
    hover(z.glieder[0]);
    EXPECT_EQ(c(0, 1), QStringLiteral("Zweig A"));
    EXPECT_EQ(c(2, 1), QStringLiteral("NYM-J 5x"));
    EXPECT_EQ(c(4, 1), QStringLiteral("2,5 mm²"));
    EXPECT_EQ(c(5, 1), QStringLiteral("12,5 m"));
    EXPECT_EQ(c(2, 3), QStringLiteral("0,100 Ohm"));
    EXPECT_EQ(c(4, 3), QStringLiteral("23,5 A"));
    EXPECT_EQ(c(5, 3), QStringLiteral("C / 2 / 30 °C"));
    // The branch shows its first cable.
    hover(z.zweig);
    EXPECT_EQ(c(2, 1), QStringLiteral("NYM-J 5x"));
    bild("info_leitung");
    // A fuse without data: "< undefiniert >" by "Element:"; a breaker by "Typ:".
    hover(z.glieder[1]);
    EXPECT_EQ(c(1, 0), QStringLiteral("Element:"));
    EXPECT_EQ(c(1, 1), QStringLiteral("< undefiniert >"));
    hover(z.glieder[2]);
    EXPECT_EQ(c(2, 0), QStringLiteral("Typ:"));
    EXPECT_EQ(c(2, 1), QStringLiteral("< undefiniert >"));
    EXPECT_EQ(c(1, 1), QString());
    // Motor protection switch without class, meter without type.
    hover(z.glieder[3]);
    EXPECT_EQ(c(2, 1), QStringLiteral("< undefiniert >"));
    objektAls<clsZaehler>(obj(z.glieder[4]))->Set_Parameter(-1);
    hover(z.glieder[4]);
    EXPECT_EQ(c(2, 1), QStringLiteral("< undefiniert >"));
    // A switch: its name and nothing else.
    hover(z.glieder[5]);
    EXPECT_EQ(c(0, 1), obj(z.glieder[5])->Name());
    EXPECT_EQ(spalte(0).join(""), QString());
    EXPECT_EQ(c(0, 3), QString());
    // A cable of length 0: "< undefiniert >" by "Bauart:", the branch name stays.
    kabel(z.glieder[0], "NYM-J 5x", 2.5, 0.0);
    hover(z.glieder[0]);
    EXPECT_EQ(c(2, 1), QStringLiteral("< undefiniert >"));
    EXPECT_EQ(c(0, 1), QStringLiteral("Zweig A"));
}

// A cable of length 0 the check failed shows its data and status as the list does, on the cable and on its
// branch; a 0 m cable no check failed is one never entered and stays "< undefiniert >".
TEST_F(InfoGrids, ZeroLengthCableShowsItsDataWhenItsStatusFails)
{
    auto z = zweig(2, {klasse::Leitung, klasse::Leitungsschutzschalter}, "UV");
    obj(z.zweig)->setName("Küche");
    const int32_t kabelId = z.glieder[0];
    kabel(kabelId, "NYM-J 3x", 1.5, 0.0);
    objektAls<clsLeitung>(obj(kabelId))->Set_Parameter(0.0, 0.0, 0.0, 0.0);
    objektAls<clsLeitung>(obj(kabelId))->Set_Parameter2("C", 30, 1, 1, 18.5);
    struct Fall {
        int16_t status;
        const char* statusText;
        bool daten;
    } faelle[] = {{6, "Überstromschutz", true},
                  {7, "Strombelastung undef.", true},
                  {0, "Ok", false},
                  {-1, "undefiniert", false},
                  {-4, "Keine Prüfung", false}};
    for (const Fall& f : faelle) {
        obj(kabelId)->setStatus(f.status);
        for (int32_t id : {kabelId, z.zweig}) {
            SCOPED_TRACE(testing::Message() << "status " << f.status << ", element " << id);
            ASSERT_TRUE(hover(id));
            EXPECT_EQ(c(0, 1), QStringLiteral("Küche"));
            EXPECT_EQ(c(0, 3), QString::fromUtf8(f.statusText));
            if (f.daten) {
                EXPECT_EQ(spalte(1),
                          (QStringList{"Küche", obj(kabelId)->Name(), "NYM-J 3x", "1 ", "1,5 mm²", "0,0 m"}));
                EXPECT_EQ(spalte(3), (QStringList{QString::fromUtf8(f.statusText), "", "0,000 Ohm", "0,000 Ohm",
                                                  "18,5 A", "C / 1 / 30 °C"}));
            } else {
                EXPECT_EQ(spalte(1), (QStringList{"Küche", "", "< undefiniert >", "", "", ""}));
                EXPECT_EQ(spalte(3), (QStringList{QString::fromUtf8(f.statusText), "", "", "", "", ""}));
            }
        }
    }
}

TEST_F(InfoGrids, GuardedLookupsAndHiddenPanel)
{
    // A branch without a cable is not looked up: no warning box, the grid stays cleared.
    auto z = zweig(2, {klasse::Sicherung}, "UV1");
    kp::MsgBoxRecorder boxen;
    EXPECT_TRUE(hover(z.zweig));
    EXPECT_EQ(spalte(1).join(""), QString());
    EXPECT_TRUE(boxen.calls().empty());
    // A failing fill leaves the grid cleared and raises no dialog.
    udtToolTip rec;
    rec.lngClassID = klasse::Verteilung;
    EXPECT_FALSE(AktualisiereInfoGrid(*info, rec, {netz.get(), 0, false}));
    EXPECT_EQ(spalte(1).join(""), QString());
    EXPECT_TRUE(fehler->reports.empty());
    // Hidden panel: nothing is written.
    info->hide();
    hover(1);
    EXPECT_EQ(c(0, 1), QString());
}
