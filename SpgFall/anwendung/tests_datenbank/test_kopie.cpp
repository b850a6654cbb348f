// A copy that replaces a file: a full disk leaves the old file whole, and the temporary of a copy that was
// killed before its rename goes with the next copy into that folder.
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "platform/core/DateiSchreiben.h"
#include "tests/TestSupport.h"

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
    // Left by killed copies: they go.
    t.write(QStringLiteral(".Ziel.mdb.Ab12Cd"), voll);
    t.write(QStringLiteral(".Anderer Plan.MDB.x9Y8z7"), voll);
    // Not this program's temporaries, or one that a running copy still writes: they stay.
    const QStringList bleiben{".Ziel.mdb.bak", ".Ziel.mdb.Q1w2E3", ".notiz.txt.Ab12Cd", "Ziel.mdb.Ab12Cd"};
    for (const QString& n : bleiben)
        t.write(n, voll);
    const QString fremd = aussen.write(QStringLiteral("fremd.mdb"), "fremd");
    ASSERT_TRUE(QFile::link(fremd, t.file(QStringLiteral(".Link.mdb.Zz11Yy"))));
    const int fd = ::open(QFile::encodeName(t.file(QStringLiteral(".Ziel.mdb.Q1w2E3"))).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    QString text;
    ASSERT_TRUE(KopiereDateiErsetzend(quelle, ziel, &text)) << text.toStdString();
    ::close(fd);
    QStringList erwartet = bleiben;
    erwartet << ".Link.mdb.Zz11Yy" << "Ziel.mdb";
    erwartet.sort();
    EXPECT_EQ(dateien(t.path()), erwartet);
    EXPECT_EQ(kptest::readAll(fremd), QByteArray("fremd"));
    EXPECT_EQ(kptest::readAll(ziel), voll);
}
