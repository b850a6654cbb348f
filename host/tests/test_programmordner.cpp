// The program folder stands alone: a copy of the executable and its component libraries loads the
// libraries of the copy, not those of the folder it was copied from (the libraries are looked up
// relative to the executable).
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(Programmordner, ACopiedFolderLoadsItsOwnLibraries)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty())
        GTEST_SKIP() << "ldd missing";
    const QDir original(QStringLiteral(KP_PROGRAM_DIR));
    const QStringList libs = original.entryList({QStringLiteral("*.so")}, QDir::Files);
    ASSERT_FALSE(libs.isEmpty());
    kptest::TempDir kopie;
    ASSERT_TRUE(QFile::copy(original.filePath(QStringLiteral("KorvalPro")), kopie.file(QStringLiteral("KorvalPro"))));
    for (const QString& l : libs)
        ASSERT_TRUE(QFile::copy(original.filePath(l), kopie.file(l)));

    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {kopie.file(QStringLiteral("KorvalPro"))});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString aus = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    const QString kopieOrdner = QDir(kopie.path()).canonicalPath();
    int gefunden = 0;
    for (const QString& l : libs) {
        const QRegularExpression zeile(QStringLiteral("^\\s*%1 => (\\S+)").arg(QRegularExpression::escape(l)),
                                       QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = zeile.match(aus);
        if (!m.hasMatch())
            continue; // a library of the folder the executable does not link directly
        ++gefunden;
        EXPECT_EQ(QFileInfo(m.captured(1)).canonicalPath(), kopieOrdner) << l.toStdString() << "\n" << aus.toStdString();
    }
    EXPECT_GE(gefunden, 6) << aus.toStdString();
}
