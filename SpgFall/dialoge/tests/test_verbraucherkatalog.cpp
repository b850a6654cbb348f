// The delivered consumer catalogue held against what the program relies on, and the catalogue queries on
// a small fixture.
#include "SpgFall/dialoge/VerbraucherKatalog.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/modNetdraw.h"
#include "platform/gdi/Picture.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"
#include "tests/BildAblage.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>

namespace {

using kp::ado::ConnectionPtr;

ConnectionPtr oeffne(const QString& pfad)
{
    ConnectionPtr cnn;
    EXPECT_TRUE(ADO_Open_AccessDatabase(pfad, cnn, Dateiart::Katalog, {}, {}, {}, true)) << pfad.toStdString();
    return cnn;
}

QString geliefert()
{
    return QDir(QStringLiteral(KP_PROGRAM_DIR)).filePath(QStringLiteral("Datenbank/Verbraucher.mdb"));
}

std::vector<std::vector<QVariant>> zeilen(const ConnectionPtr& cnn, const QString& sql)
{
    std::vector<std::vector<QVariant>> z;
    auto rs = cnn->Execute(sql);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::vector<QVariant> r;
        for (int i = 0; i < rs->fieldCount(); ++i)
            r.push_back(rs->value(i));
        z.push_back(r);
    }
    return z;
}

// The symbol each type ID 1..46 keeps, so that upgraded project files find their types (old type number
// = symbol number; ID 30 takes 40).
const std::map<int, int> kSymbolVonID = {
    {1, 0},   {2, 1},   {3, 2},   {4, 30},  {5, 23},  {6, 43},  {7, 27},  {8, 12},  {9, 8},   {10, 16},
    {11, 18}, {12, 3},  {13, 36}, {14, 37}, {15, 38}, {16, 19}, {17, 7},  {18, 13}, {19, 14}, {20, 9},
    {21, 11}, {22, 15}, {23, 20}, {24, 21}, {25, 5},  {26, 6},  {27, 24}, {28, 25}, {29, 22}, {30, 40},
    {31, 26}, {32, 28}, {33, 29}, {34, 35}, {35, 31}, {36, 32}, {37, 33}, {38, 34}, {39, 39}, {40, 17},
    {41, 10}, {42, 46}, {43, 42}, {44, 4},  {45, 44}, {46, 45}};

TEST(VerbraucherKatalog, TheDeliveredCatalogueKeepsItsRules)
{
    ConnectionPtr cnn = oeffne(geliefert());
    ASSERT_TRUE(cnn);
    // Every listed type has its template row, and the listed IDs cover 1..46, 200 and 201.
    std::set<int> gelistet;
    for (const auto& z : zeilen(cnn, "select distinct ID from VERBRAUCHER where SYMBOL > -1"))
        gelistet.insert(z[0].toInt());
    std::set<int> vorlagen;
    for (const auto& z : zeilen(cnn, "select ID from VERBRAUCHERTAB"))
        vorlagen.insert(z[0].toInt());
    for (int id : gelistet)
        EXPECT_TRUE(vorlagen.count(id)) << "no template row for " << id;
    for (int id = 1; id <= 46; ++id)
        EXPECT_TRUE(gelistet.count(id)) << id;
    EXPECT_TRUE(gelistet.count(200));
    EXPECT_TRUE(gelistet.count(201));
    // Each template row reads without a forbidden Null and with states and defaults in range.
    for (int id : vorlagen) {
        SCOPED_TRACE(id);
        verbraucherkatalog::Vorlage v;
        ASSERT_NO_THROW(v = verbraucherkatalog::LeseVorlage(cnn, id));
        for (int16_t s : {v.P_Status, v.Q_Status, v.Cos_Status, v.Steckdose_Status, v.ANFORDERUNG_Status,
                          v.SCHUTZPEGEL_Status, v.Anlaufstrom_Status, v.ANLAUFCOS_Status, v.ANLAUF_Status,
                          v.SCHALTER_Status})
            EXPECT_TRUE(s >= 0 && s <= 3) << s;
        EXPECT_TRUE(v.Cos_Default >= 0 && v.Cos_Default <= 1);
        EXPECT_TRUE(v.ANLAUFCOS_Default >= 0 && v.ANLAUFCOS_Default <= 1);
        EXPECT_TRUE(v.Anlaufstrom_Default >= 1 && v.Anlaufstrom_Default <= 9e9);
        EXPECT_TRUE(v.P_Default >= -1e6 && v.P_Default <= 1e6);
        EXPECT_TRUE(v.Q_Default >= -1e6 && v.Q_Default <= 1e6);
        EXPECT_GE(v.SCHUTZPEGEL_Default, 0);
        // A start is checked on purpose: ticked by default, a motor would be calculated at its starting current.
        EXPECT_FALSE(v.ANLAUF_Default);
        // The flags the schema upgrade sets for the same symbols.
        const int s = v.Symbol;
        const std::set<int> steckdose{6, 8, 10, 11, 13, 16, 17, 18, 20, 21, 22, 35, 36, 42, 44, 45, 46};
        const std::set<int> stern{0,  3,  6,  7,  8,  9,  10, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 26, 27,
                                  28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46};
        // Sets say "Yes for these"; rows outside a set are free.
        EXPECT_TRUE(!(s < 47 || s == 48) || v.Last);
        EXPECT_EQ(v.uess, s == 47);
        EXPECT_TRUE(s != 47 || !v.Last);
        EXPECT_TRUE(s != 25 || v.KONSTLEISTUNG);
        EXPECT_TRUE(!steckdose.count(s) || v.Steckdose_Default);
        EXPECT_TRUE(!stern.count(s) || v.STERNPUNKT);
        if (id >= 1 && id <= 46) {
            EXPECT_EQ(s, kSymbolVonID.at(id));
        }
    }
    // Rows of one type agree on name and symbol with the template.
    for (const auto& z : zeilen(cnn, "select v.ID from VERBRAUCHER v join VERBRAUCHERTAB t on t.ID = v.ID "
                                     "where v.SYMBOL <> t.Symbol"))
        ADD_FAILURE() << "symbol differs for " << z[0].toInt();
    EXPECT_TRUE(zeilen(cnn, "select ID from VERBRAUCHER where NETZFORM = 'TT' and SCHUTZLEITER = 'PEN'").empty());
    // Single-phase types need a neutral; three-phase loads with a star point have one.
    EXPECT_TRUE(zeilen(cnn, "select ID from VERBRAUCHER where LEITERANZ = 1 and SCHUTZLEITER = 'PE'").empty());
    // The motor and the compensation are for commercial buildings, the PV inverters feed in.
    EXPECT_EQ(zeilen(cnn, "select SYMBOL from VERBRAUCHER where ID = 25")[0][0].toInt(), 5);
    EXPECT_EQ(zeilen(cnn, "select SYMBOL from VERBRAUCHER where ID = 48")[0][0].toInt(), 48);
    EXPECT_LT(verbraucherkatalog::LeseVorlage(cnn, 200).P_Default, 0);
    EXPECT_EQ(verbraucherkatalog::LeseVorlage(cnn, 201).Symbol, 49);
    const auto uess = verbraucherkatalog::LeseVorlage(cnn, 47);
    EXPECT_EQ(uess.P_Status + uess.Q_Status + uess.Cos_Status, 0);
    EXPECT_GT(uess.ANFORDERUNG_Status, 0);
}

// Figures of single types: the plugged-in appliances are socket-outlet consumers (0.4 s disconnection),
// and the motor's power is what it draws, not what it gives off.
TEST(VerbraucherKatalog, SocketFlagsAndTheMotorsInputPower)
{
    ConnectionPtr cnn = oeffne(geliefert());
    ASSERT_TRUE(cnn);
    // Microwave 6, dishwasher 16, spin dryer 19, charger 33.
    for (int id : {6, 16, 19, 33}) {
        const auto v = verbraucherkatalog::LeseVorlage(cnn, id);
        EXPECT_TRUE(v.Steckdose_Default) << id;
        EXPECT_EQ(v.Steckdose_Status, 2) << id;
    }
    // A 4 kW four-pole IE3 motor: efficiency 88.6 % (IEC 60034-30-1 Table 3), input 4000 / 0.886 = 4514.7 W;
    // at 400 V and cos phi 0.82 it draws 4514.7 / (1.7321 * 400 * 0.82) = 4514.7 / 568.11 = 7.95 A (the
    // shaft output of 4000 W alone would give 7.04 A).
    const auto motor = verbraucherkatalog::LeseVorlage(cnn, 25);
    EXPECT_NEAR(motor.P_Default, 4000.0 / 0.886, 0.5);
    EXPECT_DOUBLE_EQ(motor.Cos_Default, 0.82);
    EXPECT_NEAR(motor.P_Default / (std::sqrt(3.0) * 400.0 * motor.Cos_Default), 7.95, 0.005);
}

// A sheet of every delivered type with its symbol, name and wirings: each type whose symbol is known
// draws it in its square. Written to KP_PNG_DIR when that asks for it.
TEST(VerbraucherKatalog, SheetOfEveryType)
{
    ConnectionPtr cnn = oeffne(geliefert());
    const auto typen = zeilen(cnn, "select t.ID, t.Symbol, (select NAME from VERBRAUCHER v where v.ID = t.ID limit 1), "
                                   "(select group_concat(NETZFORM || ' ' || LEITERANZ || ' ' || SCHUTZLEITER, ', ') "
                                   "from VERBRAUCHER v where v.ID = t.ID) from VERBRAUCHERTAB t order by t.ID");
    const int zeile = 64;
    QImage bild(1100, zeile * int(typen.size()) + 10, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    int y = 5;
    std::vector<std::pair<int, int>> symbole; // type id, top of its square
    for (const auto& t : typen) {
        bool ok = false;
        const kp::gdi::Picture sym = GibSymbolBild(klasse::Verbraucher, ok, static_cast<int16_t>(t[1].toInt()), 1);
        if (ok && !sym.isNull()) {
            sym.draw(p, QRectF(5, y, 60, 60));
            symbole.emplace_back(t[0].toInt(), y);
        }
        p.drawText(QRect(75, y, 1020, zeile), Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("%1 (Symbol %2) %3 — %4").arg(t[0].toInt()).arg(t[1].toInt()).arg(t[2].toString(), t[3].toString()));
        y += zeile;
    }
    p.end();
    ASSERT_FALSE(typen.empty());
    EXPECT_FALSE(symbole.empty());
    for (const auto& [id, oben] : symbole)
        EXPECT_GT(kptest::Tinte(bild, QRect(5, oben, 60, 60)), 20) << "type " << id << ": an empty symbol";
    EXPECT_TRUE(kptest::ZeigtEtwas(bild, QSize(1100, zeile * int(typen.size()) + 10)));
    kptest::BildAblegen(bild, QStringLiteral("Verbraucherkatalog.png"));
}

// A small catalogue whose rows show each rule of the queries.
class KatalogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString pfad = dir.file("Verbraucher.mdb");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &db), SQLITE_OK);
        const char* sql = R"(
            CREATE TABLE VERBRAUCHER (ID INTEGER, NAME TEXT, NETZFORM TEXT, LEITERANZ INTEGER,
                                      SCHUTZLEITER TEXT, SYMBOL INTEGER);
            CREATE TABLE VERBRAUCHERTAB (ID INTEGER, P_Default REAL, Q_Default REAL, Cos_Default REAL,
                Anlaufstrom_Default REAL, ANLAUFCOS_Default REAL, SCHUTZPEGEL_Default REAL, ANFORDERUNG_Default TEXT,
                Steckdose_Default SMALLINT, ANLAUF_Default SMALLINT, SCHALTER_Default SMALLINT, P_Status SMALLINT,
                Q_Status SMALLINT, Cos_Status SMALLINT, Steckdose_Status SMALLINT, ANFORDERUNG_Status SMALLINT,
                SCHUTZPEGEL_Status SMALLINT, Anlaufstrom_Status SMALLINT, ANLAUFCOS_Status SMALLINT,
                ANLAUF_Status SMALLINT, SCHALTER_Status SMALLINT, Symbol INTEGER, KONSTLEISTUNG SMALLINT,
                STERNPUNKT SMALLINT, Last SMALLINT, uess SMALLINT);
            INSERT INTO VERBRAUCHER VALUES (12, 'Leuchte', 'TN', 1, 'N-PE', 3), (25, 'Motor', 'TN', 1, 'N-PE', 5),
                (48, 'Kompensation', 'TN', 1, 'N-PE', 48), (99, 'Versteckt', 'TN', 1, 'N-PE', -1),
                (7, 'Erste', 'TN', 2, 'N-PE', 7), (7, 'Zweite', 'TN', 2, 'N-PE', 7), (NULL, 'Ohne', 'TN', 2, 'N-PE', 7),
                (12, 'Leuchte TT', 'TT', 1, 'N-PE', 3);
            INSERT INTO VERBRAUCHERTAB VALUES (12, 100, NULL, 1, NULL, NULL, NULL, '  B ', 0, 0, -1, 2, 0, 2, 2, 0, 0,
                NULL, NULL, NULL, NULL, 3, 0, -1, -1, 0);
            INSERT INTO VERBRAUCHERTAB VALUES (99, 0, 0, 1, 1, 1, 0, NULL, 0, 0, -1, NULL, 0, 2, 2, 0, 0,
                0, 0, 0, 0, 49, 0, 0, -1, 0);
        )";
        char* fehler = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
        sqlite3_close(db);
        cnn = oeffne(pfad);
    }

    QStringList namen(const QString& system, int n, int pen, bool gewerbe)
    {
        QStringList l;
        for (const auto& e : verbraucherkatalog::TypListe(cnn, system, n, pen, gewerbe))
            l << e.name + QLatin1Char(':') + QString::number(e.id);
        return l;
    }

    kptest::TempDir dir;
    ConnectionPtr cnn;
};

TEST_F(KatalogFixture, TheTypeListFollowsSystemConductorsKindAndPlanType)
{
    EXPECT_EQ(namen("TN", 1, 0, false), QStringList({"Leuchte:12"}));
    EXPECT_EQ(namen("TN", 1, 0, true), QStringList({"Leuchte:12", "Motor:25", "Kompensation:48"}));
    EXPECT_EQ(namen("TT", 1, 0, true), QStringList({"Leuchte TT:12"}));
    EXPECT_TRUE(namen("TN", 0, 0, true).isEmpty());
    EXPECT_TRUE(namen("TN", 1, -1, true).isEmpty());
    // Duplicate IDs keep their order; a Null ID reads as -2.
    EXPECT_EQ(namen("TN", 2, 0, false), QStringList({"Erste:7", "Zweite:7", "Ohne:-2"}));
    // A network system text with a quote is a value, never SQL.
    EXPECT_TRUE(namen("TN' or '1'='1", 1, 0, true).isEmpty());
}

TEST_F(KatalogFixture, TemplateRowsReadByTheirRules)
{
    const auto v = verbraucherkatalog::LeseVorlage(cnn, 12);
    EXPECT_EQ(v.Q_Default, 0);
    EXPECT_EQ(v.Anlaufstrom_Status, 0);
    EXPECT_EQ(v.ANFORDERUNG_Default, "B");
    EXPECT_TRUE(v.STERNPUNKT);
    EXPECT_EQ(v.Symbol, 3);
    // A listed type without template row and a Null where none is allowed are errors that name the type.
    for (int id : {7, 99}) {
        try {
            verbraucherkatalog::LeseVorlage(cnn, id);
            ADD_FAILURE() << id;
        } catch (const kp::RuntimeError& e) {
            EXPECT_TRUE(e.Description.contains(QString::number(id))) << e.Description.toStdString();
        }
    }
}

} // namespace
