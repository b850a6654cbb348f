// Whole-or-nothing writes on a disk that fills up: the old file stays, the failure names file and cause;
// writes below a folder never leave it; appends leave no cut entry.
#include "platform/core/DateiSchreiben.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <cerrno>

TEST(DateiSchreiben, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // The small case stays in the write buffer until the flush; the large one fails while writing.
    for (const qsizetype groesse : {qsizetype(3000), qsizetype(200000)}) {
        kptest::TempDir t;
        const QString datei = t.write(QStringLiteral("liste.txt"), "alt");
        const QByteArray neu(groesse, 'x');
        const auto e = kptest::MitDateiGrenze(1024, [&](QString& text) { return kp::SchreibeDateiGanz(datei, neu, &text); });
        ASSERT_TRUE(e.beendet);
        EXPECT_FALSE(e.ok) << groesse;
        EXPECT_EQ(kptest::readAll(datei), QByteArray("alt")) << groesse;
        EXPECT_EQ(e.text, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: die Datei wird größer, als das "
                                         "System erlaubt.")
                              .arg(datei));
        EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.txt")});
    }
}

TEST(DateiSchreiben, WritesWholeAndReportsAnUnwritableFolder)
{
    kptest::TempDir t;
    const QString datei = t.write(QStringLiteral("a.txt"), "alt");
    const auto e = kptest::MitDateiGrenze(1024, [&](QString& text) { return kp::SchreibeDateiGanz(datei, "neu", &text); });
    ASSERT_TRUE(e.beendet);
    EXPECT_TRUE(e.ok) << e.text.toStdString();
    EXPECT_EQ(kptest::readAll(datei), QByteArray("neu"));

    QString text;
    EXPECT_FALSE(kp::SchreibeDateiGanz(t.file(QStringLiteral("fehlt/a.txt")), "x", &text));
    EXPECT_EQ(text, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: das Verzeichnis existiert nicht.")
                        .arg(t.file(QStringLiteral("fehlt/a.txt"))));
}

TEST(DateiSchreiben, AStreamedSaveFileIsCheckedBeforeItsCommit)
{
    kptest::TempDir t;
    const QString datei = t.write(QStringLiteral("b.bin"), "alt");
    const auto e = kptest::MitDateiGrenze(100, [&](QString& text) {
        QSaveFile f(datei);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (int i = 0; i < 10; ++i)
            f.write(QByteArray(50, char('0' + i)));
        return kp::SpeichereGanz(f, &text);
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.text.contains(datei)) << e.text.toStdString();
    EXPECT_EQ(kptest::readAll(datei), QByteArray("alt"));
}

TEST(DateiSchreiben, BelowAFolderNothingLeavesIt)
{
    kptest::TempDir t;
    kptest::TempDir aussen;
    const QString basis = t.file(QStringLiteral("Export"));
    QDir().mkpath(basis + QStringLiteral("/Bau"));
    // A folder link out (as if swapped in after a check), a folder link within, a link in a file's place.
    ASSERT_TRUE(QFile::link(aussen.path(), basis + QStringLiteral("/raus")));
    ASSERT_TRUE(QFile::link(basis + QStringLiteral("/Bau"), basis + QStringLiteral("/innen")));
    const QString fremd = aussen.write(QStringLiteral("fremd.txt"), "fremd");
    ASSERT_TRUE(QFile::link(fremd, basis + QStringLiteral("/Bau/link.txt")));
    ASSERT_TRUE(QFile::link(aussen.file(QStringLiteral("tot.txt")), basis + QStringLiteral("/Bau/tot.txt")));
    struct Fall {
        const char* relativ;
        bool geschrieben;
        const char* wo; // where the bytes land, below the base
    } faelle[] = {
        {"Bau/a.txt", true, "Bau/a.txt"},
        {"Neu/Unter/b.txt", true, "Neu/Unter/b.txt"},
        {"innen/c.txt", true, "Bau/c.txt"},
        {"Bau/link.txt", true, "Bau/link.txt"}, // the link is replaced, not followed
        {"Bau/tot.txt", true, "Bau/tot.txt"},
        {"raus/d.txt", false, nullptr},
        {"raus/neu/e.txt", false, nullptr},
        {"../f.txt", false, nullptr},
    };
    for (const Fall& f : faelle) {
        QString text;
        const bool ok = kp::SchreibeDateiUnter(basis, QLatin1String(f.relativ), f.relativ, &text);
        EXPECT_EQ(ok, f.geschrieben) << f.relativ << " " << text.toStdString();
        if (f.wo) {
            const QString wo = basis + QLatin1Char('/') + QLatin1String(f.wo);
            EXPECT_FALSE(QFileInfo(wo).isSymLink()) << f.relativ;
            EXPECT_EQ(kptest::readAll(wo), QByteArray(f.relativ));
        } else {
            EXPECT_EQ(text,
                      kp::AusserhalbText(QDir::cleanPath(basis + QLatin1Char('/') + QLatin1String(f.relativ)), basis));
        }
    }
    QStringList draussen = QDir(aussen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(draussen, QStringList{QStringLiteral("fremd.txt")});
    EXPECT_EQ(kptest::readAll(fremd), QByteArray("fremd"));
    EXPECT_FALSE(QFileInfo::exists(t.file(QStringLiteral("f.txt"))));
}

TEST(DateiSchreiben, BelowAFolderAFullDiskKeepsTheOldFile)
{
    kptest::TempDir t;
    QDir().mkpath(t.file(QStringLiteral("Bau")));
    const QString datei = t.write(QStringLiteral("Bau/liste.txt"), "alt");
    const auto e = kptest::MitDateiGrenze(1024, [&](QString& text) {
        return kp::SchreibeDateiUnter(t.path(), QStringLiteral("Bau/liste.txt"), QByteArray(5000, 'x'), &text);
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.text, kp::SchreibfehlerText(datei, EFBIG));
    EXPECT_EQ(kptest::readAll(datei), QByteArray("alt"));
    EXPECT_EQ(QDir(t.file(QStringLiteral("Bau"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("liste.txt")});
}

TEST(DateiSchreiben, AnAppendThatDoesNotFitLeavesNoCutEntry)
{
    kptest::TempDir t;
    const QString log = t.write(QStringLiteral("log.txt"), "erster Eintrag\n");
    const auto e =
        kptest::MitDateiGrenze(100, [&](QString& text) { return kp::HaengeAnDatei(log, QByteArray(500, 'x'), &text); });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.text, kp::SchreibfehlerText(log, EFBIG));
    EXPECT_EQ(kptest::readAll(log), QByteArray("erster Eintrag\n"));
    EXPECT_TRUE(kp::HaengeAnDatei(log, "zweiter\n"));
    EXPECT_TRUE(kp::HaengeAnDatei(t.file(QStringLiteral("neu.txt")), "eins\n"));
    EXPECT_EQ(kptest::readAll(log), QByteArray("erster Eintrag\nzweiter\n"));
    EXPECT_EQ(kptest::readAll(t.file(QStringLiteral("neu.txt"))), QByteArray("eins\n"));
}

// An in-place rewrite is watched at every step: had the program been killed there, the file would hold
// what the watcher reads. Each state must be the old content or the new one whole (filled with blanks).
TEST(DateiSchreiben, InPlaceTheFileHoldsTheOldOrTheNewContentWholeAtEveryStep)
{
    const QByteArray alt = "[Benutzer]\nName=Erika Muster\nOrt=Musterstadt an der Nebenstraße\n";
    struct Fall {
        const char* name;
        QByteArray neu;
        char fuellung;
    } faelle[] = {
        {"shorter", "[Benutzer]\nName=Max\n", ' '},
        {"longer", alt + "Zeile1=Hauptstr. 1\n" + QByteArray(9000, 'x') + "\n", ' '},
        {"as long", QByteArray(alt).replace("Erika", "Maxim"), ' '},
        {"shorter without a filler", "kurz", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kptest::TempDir t;
        const QString datei = t.write(QStringLiteral("k.ini"), alt);
        QByteArray gefuellt = f.neu;
        if (gefuellt.size() < alt.size() && f.fuellung != 0)
            gefuellt.append(alt.size() - gefuellt.size(), f.fuellung);
        QList<QByteArray> zustaende;
        kp::SetzeVorOrtBeobachter([&](const QString& pfad) { zustaende << kptest::readAll(pfad); });
        QString text;
        const bool ok = kp::SchreibeDateiVorOrt(datei, f.neu, f.fuellung, &text);
        kp::SetzeVorOrtBeobachter({});
        EXPECT_TRUE(ok) << text.toStdString();
        // Without a filler the cut after the write is a step of its own (what binary files take).
        for (const QByteArray& z : zustaende)
            EXPECT_TRUE(z == alt || z == gefuellt || (f.fuellung == 0 && z.startsWith(f.neu))) << z.toStdString();
        EXPECT_EQ(kptest::readAll(datei), gefuellt);
        // It was watched before the write, after it and at the end.
        EXPECT_GE(zustaende.size(), 3);
        EXPECT_EQ(zustaende.value(0), alt);
        EXPECT_EQ(zustaende.value(zustaende.size() - 1), gefuellt);
    }
}
