// Tests of the text and sketch helpers, the two pass-through queries and the mapping of imported
// inverter cable types.
#include "LintaroTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace lintarotest;

namespace {

// Points the component at another sketch folder for one test.
class AndererSkizzenordner {
public:
    // Writes the folder into the shared Lintaro_State for the lifetime of the object. The
    // destructor clears it again, even when an ASSERT leaves the test early, so later tests do not
    // see this folder.
    explicit AndererSkizzenordner(const QString& ordner) { Lintaro_State().strSkizzenOrdner = ordner; }
    ~AndererSkizzenordner() { Lintaro_State().strSkizzenOrdner.clear(); }
};

} // namespace

TEST(Texte, ArrangementTextAndSketch)
{
    Komponente k;
    QPlainTextEdit txt;
    QLabel bild;
    // The label starts visible so that hiding it can be observed.
    bild.setVisible(true);
    // The text is the arrangement's two texts joined by a line break, and the sketch is loaded
    // into the label.
    EXPECT_FALSE(k->InfoAnordnung(QStringLiteral("1"), &txt, &bild));
    EXPECT_EQ(txt.toPlainText(), QStringLiteral("Einlagig auf der Wand oder dem Fußboden\nEinlagig auf der Wand, dem "
                                                "Fußboden oder auf ungelochter Kabelwanne, sich berührend (Verlegeart C)"));
    EXPECT_FALSE(bild.pixmap().isNull());
    EXPECT_FALSE(bild.isHidden());

    // An unknown arrangement clears the text and hides the picture.
    k->InfoAnordnung(QStringLiteral("99"), &txt, &bild);
    EXPECT_TRUE(txt.toPlainText().isEmpty());
    EXPECT_TRUE(bild.isHidden());
}

TEST(Texte, AMissingSketchFolderHidesThePictureAndKeepsTheText)
{
    kptest::TempDir dir;
    // The path inside the fresh temporary folder is never created. It is set before the component
    // is built.
    AndererSkizzenordner fehlt(dir.file(QStringLiteral("Skizzen")));
    Komponente k;
    QLabel txt, bild;
    bild.setVisible(true);
    // A QLabel is accepted as the text target as well.
    EXPECT_FALSE(k->InfoAnordnung(QStringLiteral("3"), &txt, &bild));
    EXPECT_TRUE(txt.text().startsWith(QStringLiteral("Einlagig auf gelochter Kabelwanne\n")));
    EXPECT_TRUE(bild.isHidden());

    QLabel l1, l2, b1, b2;
    // The texts are still filled when the sketch folder is missing; only the pictures are hidden.
    k->LabelRefVerlegearten(QStringLiteral("C"), &l1, &l2, &b1, &b2);
    EXPECT_EQ(l1.text(), QStringLiteral("Direkte Verlegung"));
    EXPECT_TRUE(b1.isHidden());
    EXPECT_TRUE(b2.isHidden()) << "the member went on to the second sketch";
}

TEST(Texte, ReferenceMethodSketchesAndPlaceholder)
{
    Komponente k;
    QLabel l1, l2, b1, b2;
    // Method C has both sketches, and each is shown with a loaded pixmap.
    k->LabelRefVerlegearten(QStringLiteral("C"), &l1, &l2, &b1, &b2);
    EXPECT_EQ(l2.text(), QStringLiteral("Ein- oder mehradrige Kabel oder Mantelleitungen auf oder in einer Wand"));
    EXPECT_FALSE(b1.isHidden());
    EXPECT_FALSE(b1.pixmap().isNull());
    EXPECT_FALSE(b2.isHidden());
    EXPECT_FALSE(b2.pixmap().isNull());

    QLabel c1, c2, d1, d2;
    k->LabelRefVerlegearten(QStringLiteral("A1"), &c1, &c2, &d1, &d2);
    EXPECT_FALSE(d1.pixmap().isNull());
    EXPECT_TRUE(d2.isHidden()) << "A1 has no second sketch";

    // An unknown method empties both texts and hides both pictures.
    k->LabelRefVerlegearten(QStringLiteral("X"), &c1, &c2, &d1, &d2);
    EXPECT_TRUE(c1.text().isEmpty());
    EXPECT_TRUE(c2.text().isEmpty());
    EXPECT_TRUE(d1.isHidden());
    EXPECT_TRUE(d2.isHidden());

    // Without a first sketch the placeholder is shown ("keinbild.bmp" finds "keinBild.bmp").
    kptest::TempDir dir;
    // In this changed catalogue, A1 has no first sketch name.
    Komponente ohne(geaenderterKatalog(dir, QStringLiteral("UPDATE RefVA SET RefVABild = NULL WHERE RefVAID = 'A1';")));
    QLabel e1, e2, f1, f2;
    ohne->LabelRefVerlegearten(QStringLiteral("A1"), &e1, &e2, &f1, &f2);
    EXPECT_FALSE(f1.isHidden());
    // Both images are converted to RGB32 before comparing, so a difference in pixel format alone
    // does not fail the test.
    const QImage platzhalter(skizzenOrdner() + QStringLiteral("/keinBild.bmp"));
    EXPECT_EQ(f1.pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              platzhalter.convertToFormat(QImage::Format_RGB32));
    // The path returned is that of the placeholder file in the sketch folder.
    EXPECT_EQ(ohne->BildRefVA(QStringLiteral("A1")), skizzenOrdner() + QStringLiteral("/keinBild.bmp"));
}

TEST(Texte, InstallationMethodTextsAndItsReferenceMethod)
{
    Komponente k;
    QLabel l1, l2;
    // The stale value shows that the reference method is overwritten on success.
    QString ref = QStringLiteral("alt");
    k->LabelVerlegearten(QStringLiteral("20"), &l1, &l2, ref);
    EXPECT_EQ(ref, QStringLiteral("C"));
    EXPECT_EQ(l1.text(), QStringLiteral("Kabel auf der Wand\nEin- oder mehradrige Kabel auf einer Holz- oder "
                                        "Mauerwerkswand befestigt"));
    // The second label starts with "Referenzverlegeart: " and the method, followed by the
    // reference method's two texts.
    EXPECT_EQ(l2.text(), QStringLiteral("Referenzverlegeart: C\nDirekte Verlegung\nEin- oder mehradrige Kabel oder "
                                        "Mantelleitungen auf oder in einer Wand"));
    // An unknown method number empties the first label and leaves ref untouched.
    k->LabelVerlegearten(QStringLiteral("999"), &l1, &l2, ref);
    EXPECT_TRUE(l1.text().isEmpty());
    EXPECT_EQ(ref, QStringLiteral("C")) << "left as it was";
}

TEST(Texte, SketchPaths)
{
    Komponente k;
    // BildRefVA returns a full path in the sketch folder; an unknown method gives the placeholder.
    EXPECT_EQ(k->BildRefVA(QStringLiteral("D")), skizzenOrdner() + QStringLiteral("/RefVA_D.png"));
    EXPECT_EQ(k->BildRefVA(QStringLiteral("X")), skizzenOrdner() + QStringLiteral("/keinBild.bmp"));
    // BildpfadAnordnung returns only "/" and the file name, without the folder, and it falls back
    // to the placeholder name as well.
    EXPECT_EQ(k->BildpfadAnordnung(QStringLiteral("3")), QStringLiteral("/Anordnung3.png"));
    EXPECT_EQ(k->BildpfadAnordnung(QStringLiteral("99")), QStringLiteral("/keinBild.bmp"));
}

TEST(Durchreichen, CableTypeParametersForTheCalculator)
{
    Komponente k;
    // The condition is a SQL fragment; the row carries the names of insulation, conductor type and
    // material next to the IDs.
    auto rs = k->dyBauartParameter(QStringLiteral("BauartID = 'NYY-J 4x'"));
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("IsomaterialBez")).toString(), QStringLiteral("PVC"));
    EXPECT_EQ(rs->value(QStringLiteral("LeitungsartBez")).toString(), QStringLiteral("mehradriges Kabel"));
    EXPECT_EQ(rs->value(QStringLiteral("LeitermaterialBez")).toString(), QStringLiteral("Kupfer"));
    EXPECT_EQ(rs->value(QStringLiteral("BetriebsartID")).toInt(), 3);
    EXPECT_EQ(rs->value(QStringLiteral("TempLeiter")).toInt(), 70);
    rs = k->dyBauartParameter(QStringLiteral("BauartID = 'NYY-O 1x'"));
    EXPECT_TRUE(rs->isNull(QStringLiteral("BetriebsartID"))) << "single-core types leave the mode open";
    // Both a second statement and an unbalanced quote give no recordset.
    EXPECT_FALSE(k->dyBauartParameter(QStringLiteral("BauartID = 'x'; DELETE FROM Bauart")));
    EXPECT_FALSE(k->dyBauartParameter(QStringLiteral("BauartID = 'x''")));
}

TEST(Durchreichen, CalculatorStatementsOnTheCapacities)
{
    Komponente k;
    // An empty statement returns every capacity row, more than 800.
    auto alle = k->dyStrombelastbarkeit(QString());
    ASSERT_TRUE(alle);
    EXPECT_GT(alle->RecordCount(), 800);
    // A full SELECT is passed through as it stands: 16 cross-sections for method C, PVC,
    // multi-core, copper, three-phase. Because of the ascending order, the first row is 1.5 mm²
    // with 17.5 A.
    auto rs = k->dyStrombelastbarkeit(QStringLiteral(
        "Select Querschnitt, IMax30 From VIEW_Strombelastbarkeit Where RefVAID = 'C' AND IsoMaterialID = 1 AND "
        "LeitungsartID = 3 AND LeitermaterialID = 1 AND BetriebsartID = 3 Order By Querschnitt asc"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 16);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Querschnitt")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("IMax30")).toDouble(), 17.5);
    // Only reading is passed through.
    EXPECT_FALSE(k->dyStrombelastbarkeit(QStringLiteral("DELETE FROM Land")));
    EXPECT_FALSE(k->dyStrombelastbarkeit(QStringLiteral("Select 1; DELETE FROM Land")));
    // The unchanged row count shows that neither DELETE reached the catalogue.
    EXPECT_EQ(k->dyStrombelastbarkeit(QString())->RecordCount(), alle->RecordCount());
}

TEST(Parvion, MapsTypeCoresAndCrossSectionRange)
{
    struct Fall {
        const char* typ;
        int16_t adern;
        double q;
        const char* bauart;
    };
    const Fall faelle[] = {
        {"NYY-J", 4, 1.5, "NYY-J 4x"},  // Qmin itself
        {"NYY-J", 4, 240, "NYY-J 4x"},  // Qmax itself
        {"nyy-j", 5, 16, "NYY-J 5x"},
        {"NYY-J", 4, 300, ""},         // beyond the range
        {"NYY-J", 2, 16, ""},
        {"NYY-J' OR '1'='1", 4, 16, ""},
    };
    Komponente k;
    for (const Fall& f : faelle) {
        QString bauart = QStringLiteral("alt");
        // The call returns true for every case, including those with no match. Type names match
        // without regard to case ("nyy-j"), both range limits are inclusive, and no match sets
        // bauart to empty text, replacing "alt".
        EXPECT_TRUE(k->PARVIONGetKabelBauart(QString::fromLatin1(f.typ), f.adern, f.q, bauart));
        EXPECT_EQ(bauart, QString::fromLatin1(f.bauart)) << f.typ << " " << f.adern << " " << f.q;
    }
    // After the database is closed, the call returns false and still empties bauart.
    k->CloseDatabase();
    QString bauart = QStringLiteral("alt");
    EXPECT_FALSE(k->PARVIONGetKabelBauart(QStringLiteral("NYY-J"), 4, 16, bauart));
    EXPECT_TRUE(bauart.isEmpty());
}
