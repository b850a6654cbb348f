// Helpers of the calculator tests: a component initialised with a recording error component, a stand-in
// project store and a real cable component (on the delivered catalogue or on a small fixture catalogue),
// calculator windows opened on it, choosing list entries by text, and pictures when KP_PNG_DIR asks.
#pragma once

#include "tests/BildAblage.h"
#include "Lintaro/Lintaro.h"
#include "Strombelastbarkeit/Strombelastbarkeit.h"
#include "Strombelastbarkeit/clsQuenraStrBel.h"
#include "Strombelastbarkeit/frmStromBelastNeu.h"
#include "interfaces/ILintaro.h"
#include "tests/ProjektStummel.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListSelect.h"
#include "tests/FakeErrPtnr.h"
#include "tests/Kind.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace strbeltest {

// A project store that only answers to its identity (the calculator keeps it and calls nothing).
using FakeProjekt = kptest::ProjektStummel;

inline QString katalogOrdner()
{
    return QStringLiteral(KP_PROGRAM_DIR "/Datenbank");
}

// A small catalogue in `dir` with the delivered schema and views: cable types "Test 5x" (three-phase) and
// "Test 1x" (no prescribed mode), methods B2 and C, capacities stored and shown in descending order, no
// 6 mm² capacity for method C (the type lists 6 mm²), circuit counts 1, 2, 3 and 12, no arrangement for
// B2. `aenderung` is SQL run afterwards.
inline QString fixtureKatalog(const kptest::TempDir& dir, const QString& aenderung = {})
{
    const QString datei = dir.file(QStringLiteral("ZkKabel.mdb"));
    QFile::remove(datei);
    QString sql;
    for (const char* teil : {"10_schema.sql", "90_views.sql"}) {
        QFile f(QStringLiteral(KP_SOURCE_DIR "/data/zkkabel/") + QString::fromLatin1(teil));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        sql += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    sql += QStringLiteral(R"SQL(
DROP VIEW VIEW_Strombelastbarkeit;
CREATE VIEW VIEW_Strombelastbarkeit AS
SELECT s.RefVAID, s.IsoMaterialID, rl.LeitungsartID, s.LeitermaterialID AS LeiterMaterialID, s.BetriebsartID,
       s.Querschnitt, s.Imax AS Imax30
  FROM Strombelastbarkeit s
  JOIN RefVALeitungsart rl ON rl.RefVAID = s.RefVAID
  JOIN Land l ON l.Land = ParamLand()
 ORDER BY s.Querschnitt DESC;
INSERT INTO Land (Land, Bezeichnung, Normen) VALUES ('D', 'Deutschland', 'Test');
INSERT INTO Leitermaterial (LeitermaterialID, Bezeichnung) VALUES (1, 'Kupfer');
INSERT INTO IsoMaterial (IsoMaterialID, TempLeiter, Inaktiv) VALUES (1, 70, 0);
INSERT INTO IsoMaterialText (IsoMaterialID, Land, Bezeichnung, Erlaeuterung) VALUES (1, 'D', 'PVC', 'Polyvinylchlorid');
INSERT INTO Leitungsart (LeitungsartID, Adern) VALUES (3, 'mehrere');
INSERT INTO LeitungsartText (LeitungsartID, Land, Bezeichnung) VALUES (3, 'D', 'mehradriges Kabel');
INSERT INTO Betriebsart (BetriebsartID, BelasteteLeiter) VALUES (2, 2), (3, 3);
INSERT INTO BetriebsartText (BetriebsartID, Land, BetriebsartBez) VALUES (2, 'D', 'Wechselstrom'), (3, 'D', 'Drehstrom');
INSERT INTO Bauart (BauartID, BauartBez, BauartU, IsoMaterialID, LeitungsartID, LeitermaterialID,
                    BetriebsartID, Adern, Leiterklasse, Reaktanzgruppe, QMin, QMax, Sortierung) VALUES
  ('T5', 'Test 5x', '300/500', 1, 3, 1, 3, 5, 1, 'mehradrig', 1.5, 6, 10),
  ('T1', 'Test 1x', '300/500', 1, 3, 1, NULL, 1, 1, 'mehradrig', 1.5, 6, 20);
INSERT INTO LtgParameter (BauartID, Querschnitt, RStrich, XStrich) VALUES
  ('T5', 1.5, 12.1, 0.1), ('T5', 2.5, 7.41, 0.1), ('T5', 4, 4.61, 0.1), ('T5', 6, 3.08, 0.1),
  ('T1', 1.5, 12.1, 0.1), ('T1', 2.5, 7.41, 0.1);
INSERT INTO RefVA (RefVAID, RefVABild, RefVABild2, InErde) VALUES ('B2', 'RefVA_B2.png', NULL, 0), ('C', NULL, NULL, 0);
INSERT INTO RefVAText (RefVAID, Land, RefVAErl, RefVAErl2) VALUES ('B2', 'D', 'Mehradrig im Rohr', NULL), ('C', 'D', 'Auf der Wand', NULL);
INSERT INTO RefVALeitungsart (RefVAID, LeitungsartID) VALUES ('B2', 3), ('C', 3);
INSERT INTO Strombelastbarkeit (RefVAID, IsoMaterialID, LeitermaterialID, BetriebsartID, Querschnitt, Imax,
                                TempBezug, Quelle) VALUES
  ('C', 1, 1, 3, 10, 57, 30, 'Test'), ('C', 1, 1, 3, 4, 32, 30, 'Test'),
  ('C', 1, 1, 3, 2.5, 24, 30, 'Test'), ('C', 1, 1, 3, 1.5, 17.5, 30, 'Test'),
  ('B2', 1, 1, 3, 4, 27, 30, 'Test'), ('B2', 1, 1, 3, 2.5, 20, 30, 'Test'), ('B2', 1, 1, 3, 1.5, 15, 30, 'Test');
INSERT INTO TempUmg (TempUmgID) VALUES (25), (30), (35);
INSERT INTO TempFaktor (Medium, IsoMaterialID, TempUmg, TempFaktor) VALUES ('Luft', 1, 25, 1.06), ('Luft', 1, 30, 1.0), ('Luft', 1, 35, 0.94);
INSERT INTO Anordnung (AnordnungID, Bild) VALUES (0, 'Anordnung0.png'), (1, NULL);
INSERT INTO AnordnungText (AnordnungID, Land, Erlaeuterung, Erlaeuterung2) VALUES (0, 'D', 'Gebündelt', 'auf der Wand'), (1, 'D', 'Einlagig', NULL);
INSERT INTO Anordnungen2_D (RefVAID, AnordnungId, Erlaeuterung) VALUES ('C', 0, 'Gebündelt'), ('C', 1, 'Einlagig');
INSERT INTO Haeufungsfaktor (AnordnungID, Stromkreise, Faktor) VALUES (0, 1, 1.0), (0, 2, 0.8), (0, 3, 0.7), (0, 12, 0.45), (1, 1, 1.0), (1, 2, 0.85);
INSERT INTO Gleichzeitigkeitsfaktor (Stromkreise, Faktor) VALUES (1, 1.0), (2, 0.9), (3, 0.9), (12, 0.6);
)SQL");
    sql += aenderung;
    // One transaction: the fixture is built in milliseconds.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
    char* fehler = nullptr;
    const QByteArray text = (QStringLiteral("BEGIN;") + sql + QStringLiteral(";COMMIT;")).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, text.constData(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(db);
    return dir.path();
}

// The calculator component initialised with a recording error component, a stand-in project store and
// a cable component on the catalogue of `ordner`.
class Umgebung {
public:
    explicit Umgebung(const QString& ordner = katalogOrdner())
        : errObj(std::make_shared<kptest::FakeErrPtnr>()), projektObj(std::make_shared<FakeProjekt>()),
          kabelObj(CreateLintaro()), strBelObj(CreateQuenraStrBel())
    {
        err = static_cast<kptest::FakeErrPtnr*>(errObj.get());
        kabel = kp::query<ILintaro>(kabelObj);
        EXPECT_TRUE(kabel->OpenDatabase(ordner)) << ordner.toStdString();
        strBel = static_cast<clsQuenraStrBel*>(kp::query<IQuenraStrBel>(strBelObj).get());
        EXPECT_TRUE(strBel->Init(errObj, projektObj, kabelObj));
    }
    ~Umgebung() { kabel->CloseDatabase(); }

    // A new calculator window as FormularStrombelastbarkeit opens it, not shown.
    std::unique_ptr<frmStromBelastNeu> fenster() const
    {
        auto f = std::make_unique<frmStromBelastNeu>();
        f->oStrBel = strBel;
        f->Init();
        return f;
    }

    std::shared_ptr<kp::IObject> errObj;
    std::shared_ptr<kp::IObject> projektObj;
    std::shared_ptr<kp::IObject> kabelObj;
    std::shared_ptr<kp::IObject> strBelObj;
    kptest::FakeErrPtnr* err = nullptr;
    std::shared_ptr<ILintaro> kabel;
    clsQuenraStrBel* strBel = nullptr;
};

// Controls of a window by name.
using kptest::grid;
using kptest::gruppe;
using kptest::knopf;
using kptest::label;
using kptest::liste;
using kptest::wahl;

inline QFrame* bereich(const QWidget& w, const char* name)
{
    return kptest::Kind<QFrame>(w, name);
}

// Chooses the entry with this text as the user does (the list's handler runs once).
inline void waehle(kp::ListSelect* sel, const QString& text)
{
    const int i = sel->combo()->findText(text);
    ASSERT_GE(i, 0) << "kein Eintrag " << text.toStdString() << " in " << sel->combo()->objectName().toStdString();
    sel->setListIndex(i);
}

// Column whose heading row 0 reads `kopf`, row whose key is `querschnitt`; -1 when none.
inline int spalte(const kp::Grid& g, const QString& kopf)
{
    for (int c = 1; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == kopf)
            return c;
    return -1;
}

inline int zeile(const kp::Grid& g, double querschnitt)
{
    return g.FindRow(querschnitt, g.FixedRows());
}

// Writes the widget's picture into KP_PNG_DIR when that is set.
inline void bild(QWidget& w, const QString& name)
{
    // Layouts settle before the picture is taken.
    if (!kptest::BildOrdner().isEmpty())
        QCoreApplication::processEvents();
    kptest::BildAblegen(w, name);
}

} // namespace strbeltest
