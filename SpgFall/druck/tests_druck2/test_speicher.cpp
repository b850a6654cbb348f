// Free-line storage on a project file: commands whole or not at all (a failure injected half-way by a
// trigger), moves that never give two lines one number, many lines moved at once, gaps renumbered on
// reading, and the plan that was never saved.
#include "SpgFall/druck/StuecklisteSpeicher.h"
#include "SpgFall/druck/tests_druck2/ProjektDatei.h"

namespace {

FreieZeile zeile(const QString& bez, int32_t pos)
{
    FreieZeile z;
    z.strOrt1 = QStringLiteral("O1 ") + bez;
    z.strBezeichnung = bez;
    z.strMenge = QStringLiteral("2 Stück");
    z.lngPositionNr = pos;
    return z;
}

class Speicher : public ProjektDatei {
protected:
    void lege(const QString& bez, int32_t pos, int32_t projekt = kProjekt)
    {
        cnn->Execute(QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (?, ?, ?)"),
                     {projekt, bez, pos});
    }
    // A trigger that refuses the write of one position: the failure half-way through a command.
    void sperre(const char* wann, int32_t pos)
    {
        cnn->Execute(QStringLiteral("CREATE TRIGGER sperre BEFORE %1 ON STUECKLISTE WHEN NEW.PositionNr = %2 "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                         .arg(QLatin1String(wann))
                         .arg(pos));
    }
};

} // namespace

TEST_F(Speicher, InsertionMovesTheLinesBelowAndIsWholeOrNothing)
{
    lege(QStringLiteral("A"), 10);
    lege(QStringLiteral("B"), 11);
    lege(QStringLiteral("C"), 12);
    lege(QStringLiteral("fremd"), 11, 8);
    cnn->Execute(QStringLiteral("UPDATE STUECKLISTE SET Menge = 'drei' WHERE Bezeichnung = 'B'"));
    StuecklisteSpeicher s(cnn, kProjekt);

    sperre("UPDATE", 13); // the second move fails: the first one and the new line must not stay
    EXPECT_FALSE(s.FuegeZeileEin(zeile(QStringLiteral("X"), 11)));
    EXPECT_FALSE(s.fehlerText().isEmpty());
    EXPECT_EQ(gespeichert(), (QStringList{"10|A", "11|B", "12|C"}));

    cnn->Execute(QStringLiteral("DROP TRIGGER sperre"));
    ASSERT_TRUE(s.FuegeZeileEin(zeile(QStringLiteral("X"), 11))) << s.fehlerText().toStdString();
    EXPECT_EQ(gespeichert(), (QStringList{"10|A", "11|X", "12|B", "13|C"}));
    EXPECT_EQ(gespeichert(8), QStringList{"11|fremd"});
    // A moved line keeps its own texts; the new one has its own.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT PositionNr, Ort_Anlage1, Menge FROM STUECKLISTE WHERE ProjektID = 7 "
                                    "AND PositionNr IN (11, 12) ORDER BY PositionNr")),
              (QStringList{"11|O1 X|2 Stück", "12|NULL|drei"}));
}

TEST_F(Speicher, InsertionAtTheTopOfManyLinesMovesThemAll)
{
    // Ten thousand lines at rows 6 to 10005; a new line at the top moves every one of them by one.
    cnn->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < 10005) "
                                "INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) SELECT 7, 'Z' || i, i FROM n"));
    StuecklisteSpeicher s(cnn, kProjekt);
    ASSERT_TRUE(s.FuegeZeileEin(zeile(QStringLiteral("oben"), 6))) << s.fehlerText().toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*), MIN(PositionNr), MAX(PositionNr), COUNT(DISTINCT PositionNr) "
                                    "FROM STUECKLISTE WHERE ProjektID = 7")),
              QStringList{"10001|6|10006|10001"});
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Bezeichnung FROM STUECKLISTE WHERE PositionNr IN (6, 7, 10006) "
                                    "ORDER BY PositionNr")),
              (QStringList{"oben", "Z6", "Z10005"}));
    ASSERT_TRUE(s.LoescheZeile(6));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Bezeichnung FROM STUECKLISTE WHERE PositionNr IN (6, 10005) "
                                    "ORDER BY PositionNr")),
              (QStringList{"Z6", "Z10005"}));
}

TEST_F(Speicher, DeletionMovesTheLinesBelowUpWithoutDuplicates)
{
    lege(QStringLiteral("A"), 10);
    lege(QStringLiteral("B"), 11);
    lege(QStringLiteral("C"), 12);
    lege(QStringLiteral("fremd"), 11, 8);
    StuecklisteSpeicher s(cnn, kProjekt);

    sperre("UPDATE", 11);
    EXPECT_FALSE(s.LoescheZeile(10));
    EXPECT_EQ(gespeichert(), (QStringList{"10|A", "11|B", "12|C"}));

    cnn->Execute(QStringLiteral("DROP TRIGGER sperre"));
    ASSERT_TRUE(s.LoescheZeile(10));
    EXPECT_EQ(gespeichert(), (QStringList{"10|B", "11|C"}));
    EXPECT_EQ(gespeichert(8), QStringList{"11|fremd"});
    // A line that is not stored: nothing changes, and the caller is told.
    EXPECT_FALSE(s.LoescheZeile(30));
    EXPECT_FALSE(s.AktualisiereZeile(30, zeile(QStringLiteral("Z"), 30)));
    EXPECT_EQ(s.fehlerText(), QStringLiteral("Die freie Zeile wurde in der Projektdatei nicht gefunden."));
    EXPECT_EQ(gespeichert(), (QStringList{"10|B", "11|C"}));
}

TEST_F(Speicher, GapsAreRenumberedToTheRowsWhenRead)
{
    lege(QStringLiteral("A"), 3);
    lege(QStringLiteral("C"), 20);
    lege(QStringLiteral("B"), 9);
    cnn->Execute(QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, PositionNr) VALUES (7, 21)")); // Null texts
    StuecklisteSpeicher s(cnn, kProjekt);
    std::vector<FreieZeile> z;
    ASSERT_TRUE(s.LeseSonstiges(5, z));
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].strBezeichnung, QStringLiteral("A"));
    EXPECT_EQ(z[1].strBezeichnung, QStringLiteral("B"));
    EXPECT_EQ(z[2].lngPositionNr, 8);
    EXPECT_TRUE(z[3].strBezeichnung.isEmpty());
    EXPECT_EQ(gespeichert(), (QStringList{"6|A", "7|B", "8|C", "9|NULL"}));
}

TEST_F(Speicher, APlanNeverSavedStoresAndListsNothing)
{
    lege(QStringLiteral("alt"), 3, 0); // left by an older version under project number 0
    for (int32_t id : {0, -1}) {
        StuecklisteSpeicher s(cnn, id);
        EXPECT_FALSE(s.KannSpeichern());
        EXPECT_FALSE(s.SpeichereNeueZeile(zeile(QStringLiteral("neu"), 4)));
        EXPECT_EQ(s.fehlerText(),
                  QStringLiteral("Freie Zeilen können erst nach dem Speichern des Anlagenplans angelegt werden."));
        std::vector<FreieZeile> z;
        EXPECT_FALSE(s.LeseSonstiges(2, z));
        EXPECT_TRUE(z.empty());
    }
    StuecklisteSpeicher ohneDatei(nullptr, kProjekt);
    EXPECT_FALSE(ohneDatei.SpeichereNeueZeile(zeile(QStringLiteral("neu"), 4)));
    EXPECT_EQ(gespeichert(0), QStringList{"3|alt"});
}

TEST_F(Speicher, TextsLongerThanTheColumnAreRefused)
{
    StuecklisteSpeicher s(cnn, kProjekt);
    FreieZeile z = zeile(QStringLiteral("A"), 4);
    z.strBezeichnung = QString(255, QLatin1Char('x'));
    EXPECT_TRUE(s.SpeichereNeueZeile(z));
    z.strDaten = QString(256, QLatin1Char('y'));
    EXPECT_FALSE(s.SpeichereNeueZeile(z));
    EXPECT_EQ(s.fehlerText(), QStringLiteral("Die Texte einer freien Zeile dürfen höchstens 255 Zeichen lang sein."));
    EXPECT_EQ(gespeichert().size(), 1);
}
