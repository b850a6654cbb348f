// A copy that replaces a file: a full disk leaves the old file whole, and the temporary of a copy that was
// killed before its rename goes with the next copy into that folder.
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "platform/core/DateiSchreiben.h"
#include "tests/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QStringList dateien(const QString& ordner)
{
    QStringList l = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    l.sort();
    return l;
}

} // namespace

TEST(KopiereDateiErsetzend, AFullDiskKeepsTheTargetAndLeavesNoTemporary)
{
    kptest::TempDir t;
    const QString quelle = t.write(QStringLiteral("quelle.mdb"), QByteArray(300000, 'q'));
    const QString ziel = t.write(QStringLiteral("Ziel.mdb"), "alt");
    const auto e = kptest::MitDateiGrenze(100000, [&](QString& text) { return KopiereDateiErsetzend(quelle, ziel, &text); });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.text, kp::SchreibfehlerText(ziel, EFBIG));
    EXPECT_EQ(kptest::readAll(ziel), QByteArray("alt"));
    EXPECT_EQ(dateien(t.path()), (QStringList{"Ziel.mdb", "quelle.mdb"}));

    QString text;
    ASSERT_TRUE(KopiereDateiErsetzend(quelle, ziel, &text)) << text.toStdString();
    EXPECT_EQ(kptest::readAll(ziel), kptest::readAll(quelle));
}

TEST(KopiereDateiErsetzend, RemovesTheTemporariesOfKilledCopiesAndNothingElse)
{
    kptest::TempDir t;
    kptest::TempDir aussen;
    const QString quelle = aussen.write(QStringLiteral("quelle.mdb"), QByteArray(5000, 'q'));
    const QString ziel = t.file(QStringLiteral("Ziel.mdb"));
    const QByteArray voll(5000, 'q');
    const QDateTime gestern = QDateTime::currentDateTime().addDays(-1);
    const auto alt = [&](const QString& name) {
        QFile f(t.write(name, voll));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(gestern, QFileDevice::FileModificationTime));
    };
    // Left by killed copies a day ago: they go.
    alt(QStringLiteral(".Ziel.mdb.KorvalPro-Kopie.AbcDef"));
    alt(QStringLiteral(".Anderer Plan.MDB.KorvalPro-Kopie.xYzuvw"));
    // Not this program's temporaries, however old, one a running copy still writes, and one just written
    // (another program's, or a copy that has not taken its lock yet): they stay.
    const QStringList alteFremde{".Ziel.mdb.bak",
                                 ".Ziel.mdb.backup",
                                 ".Plan.mdb.Kopie1",
                                 ".Ziel.mdb.Ab12Cd",
                                 ".notiz.txt.KorvalPro-Kopie.Ab12Cd",
                                 "Ziel.mdb.KorvalPro-Kopie.Ab12Cd",
                                 ".Ziel.mdb.QwErTy"};
    for (const QString& n : alteFremde)
        alt(n);
    alt(QStringLiteral(".Ziel.mdb.KorvalPro-Kopie.Q1w2E3"));
    t.write(QStringLiteral(".Ziel.mdb.KorvalPro-Kopie.NeuNeu"), voll);
    const QString fremd = aussen.write(QStringLiteral("fremd.mdb"), "fremd");
    ASSERT_TRUE(QFile::link(fremd, t.file(QStringLiteral(".Link.mdb.KorvalPro-Kopie.Zz11Yy"))));
    const int fd =
        ::open(QFile::encodeName(t.file(QStringLiteral(".Ziel.mdb.KorvalPro-Kopie.Q1w2E3"))).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    QString text;
    ASSERT_TRUE(KopiereDateiErsetzend(quelle, ziel, &text)) << text.toStdString();
    ::close(fd);
    QStringList erwartet = alteFremde;
    erwartet << ".Ziel.mdb.KorvalPro-Kopie.Q1w2E3"
             << ".Ziel.mdb.KorvalPro-Kopie.NeuNeu"
             << ".Link.mdb.KorvalPro-Kopie.Zz11Yy"
             << "Ziel.mdb";
    erwartet.sort();
    EXPECT_EQ(dateien(t.path()), erwartet);
    EXPECT_EQ(kptest::readAll(fremd), QByteArray("fremd"));
    EXPECT_EQ(kptest::readAll(ziel), voll);
}
