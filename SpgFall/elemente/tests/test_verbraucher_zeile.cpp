// The consumer's row in a project file made from the delivered template: every column round-trips, an
// empty text is stored as one blank, Null columns load with their defaults, a missing row changes
// nothing, and a Null in a Yes/No column goes to the error trap.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A project file from the template and a new plan.
class VerbraucherZeile : public kptest::Projektdatei {
protected:
    void SetUp() override
    {
        kptest::Projektdatei::SetUp();
        ASSERT_TRUE(netz.Create());
    }

    ObjRef<clsVerbraucher> neu(int32_t lngID)
    {
        EXPECT_EQ(netz.AddObject(klasse::Verbraucher, QString(), lngID), lngID);
        return objektAls<clsVerbraucher>(netz.GetObjectByID(lngID));
    }

    clsNetz netz;
};

void fuelle(clsVerbraucher& v)
{
    v.Set_Titel(QStringLiteral("Wärmepumpe „Süd“"));
    v.Set_VerbraucherID(17);
    v.Set_SymbolID(13);
    v.Set_Last(true);
    v.Set_Uess(true);
    v.Set_Sternpunkt(true);
    v.Set_KonstLeistung(true);
    v.Set_Steckdose(true);
    v.Set_Cos(0.87);
    v.Set_AnlaufStrom(6.5);
    v.Set_AnlaufCos(-0.35);
    v.Set_Anlauf(true);
    v.Set_An(false);
    v.Set_Anforderung(QStringLiteral("B+C"));
    v.Set_Schutzpegel(2.5);
    v.Set_PNenn(12345.678);
    v.Set_QNenn(-321.5);
    v.Set_Anzahl(12);
}

} // namespace

TEST_F(VerbraucherZeile, EveryColumnRoundTrips)
{
    auto a = neu(40);
    fuelle(*a);
    // A second consumer with its other Yes/No values, in another plan, must not be mixed up.
    auto b = neu(41);
    b->Set_Titel(QStringLiteral("Licht"));
    b->Set_PNenn(60);
    EXPECT_TRUE(a->Save(cnn, 7));
    EXPECT_TRUE(b->Save(cnn, 7));
    EXPECT_TRUE(a->Save(cnn, 8));

    // Yes is stored as -1.
    auto rs = cnn->Execute(QStringLiteral("Select typLast, an, Anzahl From Verbraucher Where SpgFallID = 7 And objektid = 40"));
    EXPECT_EQ(rs->value(0).toInt(), -1);
    EXPECT_EQ(rs->value(1).toInt(), 0);
    EXPECT_EQ(rs->value(2).toInt(), 12);

    clsNetz zweites;
    ASSERT_TRUE(zweites.Create());
    ASSERT_EQ(zweites.AddObject(klasse::Verbraucher, QString(), 40), 40);
    auto c = objektAls<clsVerbraucher>(zweites.GetObjectByID(40));
    EXPECT_TRUE(c->Load(cnn, 7));
    EXPECT_EQ(c->Get_Titel(), QStringLiteral("Wärmepumpe „Süd“"));
    EXPECT_EQ(c->Get_VerbraucherID(), 17);
    EXPECT_EQ(c->Get_SymbolID(), 13);
    EXPECT_TRUE(c->Get_Last());
    EXPECT_TRUE(c->Get_Uess());
    EXPECT_TRUE(c->Get_Sternpunkt());
    EXPECT_TRUE(c->Get_KonstLeistung());
    EXPECT_TRUE(c->Get_Steckdose());
    EXPECT_EQ(c->Get_Cos(), 0.87);
    EXPECT_EQ(c->Get_AnlaufStrom(), 6.5);
    EXPECT_EQ(c->Get_AnlaufCos(), -0.35);
    EXPECT_TRUE(c->Get_Anlauf());
    EXPECT_FALSE(c->Get_An());
    EXPECT_EQ(c->Get_Anforderung(), QStringLiteral("B+C"));
    EXPECT_EQ(c->Get_Schutzpegel(), 2.5);
    EXPECT_EQ(c->Get_PNenn(), 12345.678);
    EXPECT_EQ(c->Get_QNenn(), -321.5);
    EXPECT_EQ(c->Get_Anzahl(), 12);
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(VerbraucherZeile, EmptyTextsAreStoredAsOneBlankAndReadBackSo)
{
    auto a = neu(40);
    EXPECT_TRUE(a->Save(cnn, 3));
    auto rs = cnn->Execute(QStringLiteral("Select Titel, Anforderung From Verbraucher Where SpgFallID = 3"));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral(" "));
    EXPECT_TRUE(a->Load(cnn, 3));
    EXPECT_EQ(a->Get_Titel(), QStringLiteral(" "));
    EXPECT_EQ(a->Get_Anforderung(), QStringLiteral(" "));
    // Saved again it stays one blank.
    EXPECT_TRUE(a->Save(cnn, 4));
    rs = cnn->Execute(QStringLiteral("Select Titel From Verbraucher Where SpgFallID = 4"));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral(" "));
}

TEST_F(VerbraucherZeile, NullColumnsLoadWithDefaults)
{
    // A row with only its keys, as older files hold it after their columns were added.
    cnn->Execute(QStringLiteral("Insert Into Verbraucher (SpgFallID, objektid) Values (5, 40)"));
    auto a = neu(40);
    fuelle(*a);
    EXPECT_TRUE(a->Load(cnn, 5));
    EXPECT_EQ(a->Get_Titel(), QString());
    EXPECT_EQ(a->Get_Anforderung(), QString());
    EXPECT_EQ(a->Get_VerbraucherID(), 0);
    EXPECT_EQ(a->Get_SymbolID(), 0);
    EXPECT_EQ(a->Get_Cos(), 0);
    EXPECT_EQ(a->Get_AnlaufStrom(), 0);
    EXPECT_EQ(a->Get_AnlaufCos(), 0);
    EXPECT_EQ(a->Get_Schutzpegel(), 0);
    EXPECT_EQ(a->Get_PNenn(), 0);
    EXPECT_EQ(a->Get_QNenn(), 0);
    // An unknown count is one unit, never none.
    EXPECT_EQ(a->Get_Anzahl(), 1);
    // The Yes/No columns hold their table default No.
    EXPECT_FALSE(a->Get_Last());
    EXPECT_FALSE(a->Get_An());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(VerbraucherZeile, WithoutRowNothingChanges)
{
    auto a = neu(40);
    fuelle(*a);
    auto b = neu(41);
    EXPECT_TRUE(b->Save(cnn, 5));
    EXPECT_FALSE(a->Load(cnn, 5));
    EXPECT_EQ(a->Get_Titel(), QStringLiteral("Wärmepumpe „Süd“"));
    EXPECT_EQ(a->Get_Anzahl(), 12);
    EXPECT_FALSE(a->Get_An());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(VerbraucherZeile, NullInAYesNoColumnGoesToTheErrorTrap)
{
    // A table whose Yes/No columns allow Null (no file of ours has one; the load must still not pass it).
    cnn->Execute(QStringLiteral("Drop Table Verbraucher"));
    cnn->Execute(QStringLiteral(
        "Create Table Verbraucher (SpgFallID INTEGER, objektid INTEGER, Titel TEXT, VerbraucherID INTEGER, "
        "SymbolID INTEGER, typLast SMALLINT, TypUess SMALLINT, STERNPUNKT SMALLINT, KONSTLEISTUNG SMALLINT, "
        "Steckdose SMALLINT, Cos REAL, AnlaufStrom REAL, AnlaufCos REAL, Anlauf SMALLINT, an SMALLINT, "
        "Anforderung TEXT, Schutzpegel REAL, PNenn REAL, QNenn REAL, Anzahl INTEGER)"));
    cnn->Execute(QStringLiteral("Insert Into Verbraucher (SpgFallID, objektid, SymbolID, typLast) Values (5, 40, 9, Null)"));
    auto a = neu(40);
    EXPECT_FALSE(a->Load(cnn, 5));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsVerbraucher"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Load"));
    EXPECT_EQ(err.fake->reports[0].number, 94);
}
