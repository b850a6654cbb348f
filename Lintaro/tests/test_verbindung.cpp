// Tests of the cable component's catalogue connection and country code: opening by folder, the failure
// without a catalogue, reopening, the library-wide connection and the country parameter of the views.
#include "LintaroTestSupport.h"

#include <QComboBox>

using namespace lintarotest;

TEST(Verbindung, OpensTheSameFileWithOrWithoutClosingSeparator)
{
    auto obj = CreateLintaro();
    auto l = kp::query<ILintaro>(obj);
    ASSERT_TRUE(l);
    for (const QString& ordner : {katalogOrdner(), katalogOrdner() + QLatin1Char('/')}) {
        ASSERT_TRUE(l->OpenDatabase(ordner));
        ASSERT_TRUE(l->KabelConn());
        EXPECT_TRUE(l->KabelConn()->readOnly());
        EXPECT_TRUE(l->KabelConn()->dataSource().endsWith(QStringLiteral("Datenbank/ZkKabel.mdb")))
            << l->KabelConn()->dataSource().toStdString();
    }
    l->CloseDatabase();
    l->CloseDatabase(); // twice is harmless
    EXPECT_FALSE(l->KabelConn());
}

TEST(Verbindung, AFolderWithoutCatalogueGivesFalseAndNoConnection)
{
    kptest::TempDir leer;
    Komponente k;
    ASSERT_TRUE(k->KabelConn());
    EXPECT_FALSE(k->OpenDatabase(leer.path()));
    EXPECT_FALSE(k->KabelConn()) << "the failed open closed the previous connection and holds none";
    // Without a catalogue every member fails to its caller; nothing is shown.
    QComboBox cbo;
    EXPECT_EQ(fehlerVon([&] { k->ComboRefVA(&cbo); }), kp::err::NoObject);
    EXPECT_EQ(fehlerVon([&] { k->ComboTempUmg(&cbo); }), kp::err::NoObject);
    EXPECT_EQ(fehlerVon([&] { k->FaktorGleichzeitigkeit(2); }), kp::err::NoObject);
    EXPECT_FALSE(k->dyStrombelastbarkeit(QString()));
}

TEST(Verbindung, ANotADatabaseFileGivesFalse)
{
    kptest::TempDir dir;
    dir.write(QStringLiteral("ZkKabel.mdb"), QByteArray("Standard Jet DB"));
    auto obj = CreateLintaro();
    auto l = kp::query<ILintaro>(obj);
    EXPECT_FALSE(l->OpenDatabase(dir.path()));
    EXPECT_FALSE(l->KabelConn());
}

TEST(Verbindung, TheConnectionBelongsToTheLibrary)
{
    auto a = CreateLintaro();
    auto la = kp::query<ILintaro>(a);
    ASSERT_TRUE(la->OpenDatabase(katalogOrdner()));
    {
        auto b = CreateLintaro(); // now the own reference; it sees the same connection
        auto lb = kp::query<ILintaro>(b);
        EXPECT_EQ(lb->KabelConn(), la->KabelConn());
        auto c = CreateLintaro(); // replaces b as own reference; b goes with this scope
    }
    EXPECT_FALSE(la->KabelConn()) << "destroying one object closes the connection for all";
}

TEST(Verbindung, ConstructionSetsCountryDAndTheViewsFollowTheCountryCode)
{
    Komponente k;
    EXPECT_EQ(Lintaro_State().strLand, QStringLiteral("D"));
    QComboBox cbo;
    k->ComboRefVA(&cbo);
    EXPECT_EQ(cbo.count(), 9);

    k->setLand(QStringLiteral("XX"));
    k->ComboRefVA(&cbo);
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_FALSE(cbo.isEnabled());
    k->ComboIsoMaterial(&cbo);
    EXPECT_EQ(cbo.count(), 0) << "the text joins also follow the country";
    // Tables without a country still answer.
    k->ComboLeitermaterial(&cbo);
    EXPECT_EQ(cbo.count(), 2);
    k->ComboQuerschnitte(&cbo);
    EXPECT_GT(cbo.count(), 10);
    k->ComboTempUmg(&cbo);
    EXPECT_GT(cbo.count(), 5);
    QString typ;
    EXPECT_TRUE(k->PARVIONGetKabelBauart(QStringLiteral("NYM-J"), 3, 2.5, typ));
    EXPECT_EQ(typ, QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(k->FaktorGleichzeitigkeit(2), -1.0);

    k->setLand(QStringLiteral("d")); // country codes compare without regard to case
    EXPECT_DOUBLE_EQ(k->FaktorGleichzeitigkeit(2), 0.9);
}
