// Whole-or-nothing writes on a disk that fills up: the old file stays, the failure names file and cause.
#include "platform/core/DateiSchreiben.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QSaveFile>
#include <gtest/gtest.h>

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
