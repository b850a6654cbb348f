// Fixture of the cover-sheet and import tests: the program folder of the build, a project file copied
// from the template and opened as the current project, a private address file, the recording error
// component, and pictures into KP_PNG_DIR when it is set.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/modProjektKopie.h"
#include "SpgFall/anwendung/tests/KontextTest.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "platform/core/DateiDialog.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"
#include "tests/BildAblage.h"
#include "tests/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace shell2 {

inline QString vorlage()
{
    return QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb");
}

inline QByteArray pruefsumme(const QString& datei)
{
    return QCryptographicHash::hash(kptest::readAll(datei), QCryptographicHash::Sha1);
}

// Writes the widget as PNG into KP_PNG_DIR (nothing when it is not set).
inline void bild(QWidget& w, const QString& name)
{
    kptest::BildAblegen(w, name);
}

// The cover-sheet dialog's fields by their object names.
inline QLineEdit* txtKopf(QWidget& d, int i)
{
    return d.findChild<QLineEdit*>(QStringLiteral("txtKopf_%1").arg(i));
}
inline QLabel* lblKopf(QWidget& d, int i)
{
    return d.findChild<QLabel*>(QStringLiteral("lblKopf_%1").arg(i));
}
inline QLineEdit* txtDaten(QWidget& d, int i)
{
    return d.findChild<QLineEdit*>(QStringLiteral("txtDaten_%1").arg(i));
}

class ProjektTest : public ::testing::Test, protected kptest::Kontext {
protected:
    void SetUp() override
    {
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        strDatenbankPfad = QStringLiteral("\\Datenbank");
        strDatenPfad = QStringLiteral("\\Daten");
        setBenutzerIniDatei(dir.file(QStringLiteral("korvalpro.ini")));
        strFirma = QStringLiteral("Elektro Huber GmbH");
        strName = QStringLiteral("Hans Huber");
        QObject::connect(&anwendung(), &Anwendung::PlaeneGeaendert, &empfaenger, [this] { ++anzahlMenue; });
        QObject::connect(&anwendung(), &Anwendung::DeckblattGeaendert, &empfaenger, [this] { ++anzahlTooltip; });
        strProjekt = kopie(QStringLiteral("projekt.mdb"));
        oeffne(strProjekt);
    }
    void TearDown() override
    {
        schliesse();
        strProjektdatei.clear();
        QObject::disconnect(&anwendung(), nullptr, &empfaenger, nullptr);
        Anwendung& a = anwendung();
        for (QString* s : {&strBenutzerFirma, &a.strBenutzerName, &a.strBenutzerStrasse, &a.strBenutzerOrt,
                           &a.strBenutzerTelefon, &a.strBenutzerFax, &a.strBenutzerEmail})
            s->clear();
        setBenutzerIniDatei({});
    }
    QString kopie(const QString& name)
    {
        const QString datei = dir.file(name);
        QFile::remove(datei);
        EXPECT_TRUE(QFile::copy(vorlage(), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        return datei;
    }
    void oeffne(const QString& datei)
    {
        schliesse();
        ASSERT_TRUE(ADO_Open_AccessDatabase(datei, cnnProjektdatei, Dateiart::Katalog, {}, {}, {}, false));
        strProjektdatei = datei;
    }
    void schliesse()
    {
        if (cnnProjektdatei)
            cnnProjektdatei->Close();
        cnnProjektdatei.reset();
    }
    // Runs statements on a file of its own connection.
    static void sql(const QString& datei, const QString& text)
    {
        kp::ado::ConnectionPtr c;
        ASSERT_TRUE(ADO_Open_AccessDatabase(datei, c, Dateiart::Katalog, {}, {}, {}, false));
        c->Execute(text);
        c->Close();
    }
    // The rows of a query as "a|b|c" lines.
    static QStringList zeilen(const QString& datei, const QString& text)
    {
        kp::ado::ConnectionPtr c;
        EXPECT_TRUE(ADO_Open_AccessDatabase(datei, c, Dateiart::Katalog, {}, {}, {}, true));
        QStringList out;
        if (!c)
            return out;
        auto rs = c->Execute(text);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i)
                f << (rs->value(i).isNull() ? QStringLiteral("<null>") : rs->value(i).toString());
            out << f.join(QLatin1Char('|'));
        }
        c->Close();
        return out;
    }

    ErrPtnrScope err;
    kptest::TempDir dir;
    QString strProjekt;
    // The user's company and name as the host gave them.
    QString& strFirma = strBenutzerFirma;
    QString& strName = anwendung().strBenutzerName;
    // What the dialog announced to the main window: the plans changed, the cover sheet changed.
    QObject empfaenger;
    int anzahlMenue = 0;
    int anzahlTooltip = 0;
};

} // namespace shell2
