// A plan with real branches holding every protective-device kind and a motor protection switch: their rows
// are saved to and loaded from a project file made from the delivered template, with the blank texts,
// Null columns and error-trap answers the rows can meet.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A project file from the template (datei, cnn).
using GeraeteDatei = kptest::Projektdatei;

struct Geraet {
    int16_t classId;
    int32_t sicherungId;
    double nennstrom;
    const char* charakteristik;
    const char* bauform;
};

// Every kind, one with empty texts, one with a text that must not become SQL.
const Geraet geraete[] = {
    {6, 310, 63, "gG", "NH00"},  {7, 21, 35, "gL", "D02"},     {8, 905, 0.03, "A", "2-polig"},
    {10, 512, 16, "B", "1-polig"}, {12, 377, 160, "gG", "NH1"}, {13, 640, 50, "E", "3-polig"},
    {7, 0, 0, "", ""},           {10, 7, 1.5, "C'; Delete From Sicherung; --", "x"},
};

} // namespace

TEST_F(GeraeteDatei, PlanWithEveryDeviceKindRoundTrips)
{
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    netz.GetObjectByID(2)->AddAbgang();
    // Two branches from node 2, each ending in a node: the devices stand in their slots.
    const int32_t zweigA = netz.AddObject(klasse::Zweig), zweigB = netz.AddObject(klasse::Zweig);
    const int32_t uvA = netz.AddObject(klasse::Verteilung), uvB = netz.AddObject(klasse::Verteilung);
    ASSERT_TRUE(netz.Connect(2, zweigA, 1));
    ASSERT_TRUE(netz.Connect(zweigA, uvA, 1));
    ASSERT_TRUE(netz.Connect(2, zweigB, 2));
    ASSERT_TRUE(netz.Connect(zweigB, uvB, 1));

    std::vector<int32_t> ids;
    for (const Geraet& g : geraete) {
        auto s = objektAls<clsSicherung>(netz.GetObjectByID(netz.AddObject(g.classId)));
        s->Set_Parameter(g.sicherungId, g.nennstrom, QString::fromUtf8(g.charakteristik), QString::fromUtf8(g.bauform));
        ids.push_back(s->ID());
    }
    auto mss = objektAls<clsMotorschutz>(netz.GetObjectByID(netz.AddObject(klasse::Motorschutzschalter)));
    mss->Set_Parameter(QStringLiteral("10A"), 0.4f, 0.63f, 0.5f);
    auto mssLeer = objektAls<clsMotorschutz>(netz.GetObjectByID(netz.AddObject(klasse::Motorschutzschalter)));
    EXPECT_EQ(netz.GetObjectByID(zweigA)->Set_ZweigObjects({ids[0], ids[1], ids[2], ids[3], mss->ID(), -1}), 5);
    EXPECT_EQ(netz.GetObjectByID(zweigB)->Set_ZweigObjects({ids[4], ids[5], ids[6], ids[7], mssLeer->ID(), -1}), 5);

    // As the editor saves: every element with a row appends it.
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        const int16_t c = o->ClassID();
        if (c == 6 || c == 7 || c == 8 || c == 10 || c == 11 || c == 12 || c == 13) {
            EXPECT_TRUE(o->Save(cnn, 4)) << o->ID();
        }
        return true;
    });
    ASSERT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Sicherung Where SpgFallID = 4")), 8);
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Motorschutz Where SpgFallID = 4")), 2);
    // Empty texts are stored as one blank; an empty class as the empty text.
    auto rs =
        cnn->Execute(QStringLiteral("Select BAUFORM, CHARAKTERISTIK From SICHERUNG Where OBJEKTID = %1").arg(ids[6]));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral(" "));
    rs = cnn->Execute(QStringLiteral("Select Klasse From Motorschutz Where objektid = %1").arg(mssLeer->ID()));
    EXPECT_FALSE(rs->value(0).isNull());
    EXPECT_EQ(rs->value(0).toString(), QString());

    // The loader recreates the elements with their IDs and kinds; each one reads its row.
    clsNetz geladen;
    ASSERT_TRUE(geladen.Create());
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(geladen.AddObject(geraete[i].classId, QString(), ids[i]), ids[i]);
    ASSERT_EQ(geladen.AddObject(klasse::Motorschutzschalter, QString(), mss->ID()), mss->ID());
    ASSERT_EQ(geladen.AddObject(klasse::Motorschutzschalter, QString(), mssLeer->ID()), mssLeer->ID());
    for (size_t i = 0; i < ids.size(); ++i) {
        auto s = objektAls<clsSicherung>(geladen.GetObjectByID(ids[i]));
        ASSERT_TRUE(s->Load(cnn, 4)) << ids[i];
        const Geraet& g = geraete[i];
        const QString leer = QStringLiteral(" ");
        EXPECT_EQ(s->SicherungID(), g.sicherungId) << i;
        EXPECT_EQ(s->Nennstrom(), g.nennstrom) << i;
        EXPECT_EQ(s->Charakteristik(), *g.charakteristik ? QString::fromUtf8(g.charakteristik) : leer) << i;
        EXPECT_EQ(s->Bauform(), *g.bauform ? QString::fromUtf8(g.bauform) : leer) << i;
        EXPECT_EQ(s->Status(), *g.charakteristik ? 0 : -1) << i; // a stored blank is still undefined
    }
    auto m = objektAls<clsMotorschutz>(geladen.GetObjectByID(mss->ID()));
    ASSERT_TRUE(m->Load(cnn, 4));
    EXPECT_EQ(m->strKlasse, QStringLiteral("10A"));
    EXPECT_EQ(m->sngMin, 0.4f);
    EXPECT_EQ(m->sngMax, 0.63f);
    EXPECT_EQ(m->sngWert, 0.5f);
    EXPECT_EQ(m->Bezeichnung(), QStringLiteral("MSS(10A) 500 mA"));
    auto ml = objektAls<clsMotorschutz>(geladen.GetObjectByID(mssLeer->ID()));
    ASSERT_TRUE(ml->Load(cnn, 4));
    EXPECT_EQ(ml->strKlasse, QString());
    EXPECT_EQ(ml->sngWert, -1.0f);
    EXPECT_EQ(ml->Status(), -1);
    EXPECT_TRUE(err.fake->reports.empty());

    // Another plan's rows are not read; the element keeps its values.
    auto fremd = objektAls<clsSicherung>(geladen.GetObjectByID(ids[0]));
    EXPECT_FALSE(fremd->Load(cnn, 5));
    EXPECT_EQ(fremd->SicherungID(), 310);
}

TEST_F(GeraeteDatei, NullDeviceColumnsLoadWithDefaults)
{
    cnn->Execute(QStringLiteral("Insert Into Sicherung (SPGFALLID, OBJEKTID) Values (5, 3)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.AddObject(klasse::Sicherung), 3);
    auto s = objektAls<clsSicherung>(netz.GetObjectByID(3));
    s->Set_Parameter(9, 9, QStringLiteral("gL"), QStringLiteral("D"));
    ASSERT_TRUE(s->Load(cnn, 5));
    EXPECT_EQ(s->SicherungID(), 0);
    EXPECT_EQ(s->Nennstrom(), 0.0);
    EXPECT_EQ(s->Charakteristik(), QString());
    EXPECT_EQ(s->Bauform(), QString());
    EXPECT_TRUE(err.fake->reports.empty());
}

// A stored column the load cannot take goes to the error trap: a class of Null (invalid use of Null, 94), a
// setting beyond the range of single precision (overflow; it cannot become a rated current of infinity).
// Going on keeps the value held before and reads the later columns; leaving fails the load.
TEST_F(GeraeteDatei, UnreadableMotorProtectionColumnGoesToTheErrorTrap)
{
    struct Fall {
        const char* name;
        const char* klasse; // SQL of the stored class
        const char* wert;   // SQL of the stored setting
        float wertVorher;
        long fehler;
        const char* klasseDanach;
    };
    const Fall faelle[] = {
        {"class Null", "Null", "1.25", 0.0f, 94, "20"},
        {"setting beyond single range", "'10'", "1e39", 1.25f, kp::err::Overflow, "10"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        cnn->Execute(QStringLiteral("Delete From Motorschutz"));
        cnn->Execute(QStringLiteral("Insert Into Motorschutz (SpgFallID, objektid, Klasse, EinstellBereich_min, "
                                    "EinstellBereich_max, EinstellWert) Values (5, 3, %1, 1, 1.6, %2)")
                         .arg(QString::fromLatin1(f.klasse), QString::fromLatin1(f.wert)));
        err.fake->reports.clear();
        clsNetz netz;
        ASSERT_TRUE(netz.Create());
        ASSERT_EQ(netz.AddObject(klasse::Motorschutzschalter), 3);
        auto m = objektAls<clsMotorschutz>(netz.GetObjectByID(3));
        m->Set_Parameter(QStringLiteral("20"), 0, 0, f.wertVorher);

        err.fake->answers = {1}; // go on after the failing statement
        EXPECT_TRUE(m->Load(cnn, 5));
        ASSERT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsMotorschutz"));
        EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Load"));
        EXPECT_EQ(err.fake->reports[0].number, f.fehler);
        EXPECT_EQ(m->strKlasse, QString::fromLatin1(f.klasseDanach));
        EXPECT_EQ(m->sngMax, 1.6f);
        EXPECT_EQ(m->sngWert, 1.25f); // read, or kept
        EXPECT_EQ(m->Nennstrom(), 1.25);

        err.fake->answers = {2}; // leave
        EXPECT_FALSE(m->Load(cnn, 5));
    }
}

TEST_F(GeraeteDatei, FailedDeviceSaveReportsAndWritesNothing)
{
    cnn->Execute(QStringLiteral("Drop Table Sicherung"));
    cnn->Execute(QStringLiteral("Create Table Sicherung (SpgFallID INTEGER, objektid INTEGER)"));
    clsSicherung s;
    s.setClassID(klasse::Sicherung);
    err.fake->answers = {2};
    EXPECT_FALSE(s.Save(cnn, 5));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsSicherung"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Save"));
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Sicherung")), 0);
}
