// Fixture of the application shell tests: the main window on the offscreen platform with a recording
// error component, a project store stand-in that works on the real project file (records, plan rows),
// recorded file dialogs and message boxes, and project files copied from the template.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/frmDeckblatt.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "SpgFall/anwendung/tests/KontextTest.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "platform/controls/Formular.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/MsgBox.h"
#include "tests/FakeErrPtnr.h"
#include "tests/ProjektStummel.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace shelltest {

inline kp::ado::RecordsetPtr abfrage(const kp::ado::ConnectionPtr& cnn, const QString& sql,
                                     const std::vector<QVariant>& params = {})
{
    auto rs = std::make_shared<kp::ado::Recordset>();
    rs->Open(sql, params, cnn);
    return rs;
}

// The project store's members the main window calls, on the caller's connection: Laden answers from a
// queue (the chosen record's name and type come from the file), Speichern refreshes an existing record
// or creates one named from a queue (an empty queue is a cancelled dialog), ModulRecordId reads SpgFall.
class FakeProjekt : public kptest::ProjektStummel {
public:
    std::deque<int32_t> ladenAntworten;
    std::deque<QString> speichernNamen;
    QStringList aufrufe;
    // What the user does in the plan dialog before it answers (e.g. removes a plan).
    std::function<void(const kp::ado::ConnectionPtr&)> imDialog;

    int32_t Laden(const QString& modul, QString& bez, QString&, kp::ado::ConnectionPtr& cnn, bool& gewerbe) override
    {
        aufrufe << QStringLiteral("Laden %1").arg(modul);
        if (imDialog)
            imDialog(cnn);
        if (ladenAntworten.empty())
            return -1;
        const int32_t id = ladenAntworten.front();
        ladenAntworten.pop_front();
        if (id > 0) {
            auto rs = abfrage(cnn, QStringLiteral("SELECT Bezeichnung, Gewerbebau FROM Projekt WHERE ProjektID = ?"), {id});
            if (!rs->Eof()) {
                bez = rs->value(0).toString();
                gewerbe = rs->value(1).toInt() != 0;
            }
        }
        return id;
    }
    int32_t Speichern(const QString& modul, int32_t id, QString& bez, kp::ado::ConnectionPtr& cnn, bool& gewerbe,
                      int32_t) override
    {
        aufrufe << QStringLiteral("Speichern %1").arg(id);
        const QString jetzt = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        if (id > 0) {
            auto rs = abfrage(cnn, QStringLiteral("SELECT Bezeichnung FROM Projekt WHERE ProjektID = ?"), {id});
            if (!rs->Eof()) {
                bez = rs->value(0).toString();
                cnn->Execute(QStringLiteral("UPDATE Projekt SET ZuletztGespeichert = ?, Gewerbebau = ? WHERE ProjektID = ?"),
                             {jetzt, gewerbe ? -1 : 0, id});
                return id;
            }
        }
        if (speichernNamen.empty())
            return -1;
        bez = speichernNamen.front();
        speichernNamen.pop_front();
        cnn->Execute(QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Erstellt, ZuletztGespeichert, Gewerbebau) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {modul, bez, jetzt, jetzt, gewerbe ? -1 : 0});
        return abfrage(cnn, QStringLiteral("SELECT MAX(ProjektID) FROM Projekt"))->value(0).toInt();
    }
    int32_t ModulRecordId(const QString& modul, int32_t id, kp::ado::ConnectionPtr cnn) override
    {
        if (modul.compare(QStringLiteral("SPGFALL"), Qt::CaseInsensitive) != 0 || !cnn)
            return -1;
        auto rs = abfrage(cnn, QStringLiteral("SELECT SpgFallID FROM SpgFall WHERE ProjektID = ?"), {id});
        return rs->Eof() ? -1 : rs->value(0).toInt();
    }
};

// Answers the cover-sheet dialog in place of the user: records the form the main window showed and gives
// the answer set per test. Any other dialog is closed.
class FakeShell {
public:
    // The context whose project a successful save-as opens.
    Anwendung* kontext = nullptr;
    QStringList aufrufe;
    bool antwort = false;
    // What a successful save-as does: opens this file as the project.
    QString kopieDatei;
    void zeige(QDialog& d);
};

class Shell : public ::testing::Test, protected kptest::Kontext {
protected:
    void SetUp() override
    {
        err = std::make_shared<kptest::FakeErrPtnr>();
        projekt = std::make_shared<FakeProjekt>();
        shell = std::make_shared<FakeShell>();
        shell->kontext = &kontext;
        neuesFenster();
    }
    void TearDown() override
    {
        frm.reset();
    }
    void neuesFenster()
    {
        frm.reset();
        oErrPtnr = err;
        anwendung().oProjekt = projekt;
        frm = std::make_unique<frmSpannungsfall>(kontext);
        // The load has run; the tests start after the first activation.
        frm->Form_Activate();
    }
    // A copy of the template database.
    QString vorlage(const QString& name)
    {
        const QString datei = dir.file(name);
        QFile::remove(datei);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        return datei;
    }
    // Runs SQL on a file with a connection of its own.
    void sql(const QString& datei, const QString& text, const std::vector<QVariant>& params = {})
    {
        auto cnn = std::make_shared<kp::ado::Connection>();
        cnn->Open(QStringLiteral("Data Source=") + datei + QStringLiteral(";Mode=ReadWrite;"));
        cnn->Execute(text, params);
        cnn->Close();
    }
    // "&Öffnen" with the file chosen and the plan record `plan` (-1: plan choice cancelled).
    void oeffne(const QString& datei, int32_t plan = -1)
    {
        kp::DateiDialogRecorder dlg;
        dlg.queue(datei);
        projekt->ladenAntworten.push_back(plan);
        frm->mnuLoad_Click();
        projekt->ladenAntworten.clear();
    }
    // Saves the plan in the editor as a new record named `name`; its ProjektID.
    int32_t speichereNeu(const QString& name)
    {
        projekt->speichernNamen.push_back(name);
        lngAktProjektID = 0;
        frm->AnlagenplanSpeichern();
        return lngAktProjektID;
    }
    int anzahl(const QString& sqlText)
    {
        return abfrage(cnnProjektdatei, sqlText)->value(0).toInt();
    }
    clsNetz& netz() { return *frm->Netz().Plan(); }
    // The recent-plans items of "Anlagenplan", in menu order.
    std::vector<QAction*> planEintraege() const
    {
        std::vector<QAction*> out;
        for (QAction* a : kptest::Kind<QMenu>(*frm, "mnuAnlagenplan")->actions())
            if (a->objectName().startsWith(QLatin1String("mnuAnlagenplanPlan")))
                out.push_back(a);
        return out;
    }
    QString caption() const { return frm->windowTitle(); }

    std::shared_ptr<kptest::FakeErrPtnr> err;
    std::shared_ptr<FakeProjekt> projekt;
    std::shared_ptr<FakeShell> shell;
    kp::ModalTreiber deckblatt{[this](QDialog& d) { shell->zeige(d); }};
    std::unique_ptr<frmSpannungsfall> frm;
    kptest::TempDir dir;
    kp::MsgBoxRecorder boxen{kp::mb::No};
    kp::DateiDialogRecorder keinDialog;
};

// A project file "a.mdb" from the template, open, with one saved plan "Plan A".
class ShellMitPlanA : public Shell {
protected:
    void SetUp() override
    {
        Shell::SetUp();
        a = vorlage(QStringLiteral("a.mdb"));
        oeffne(a);
        planA = speichereNeu(QStringLiteral("Plan A"));
        ASSERT_GT(planA, 0);
    }
    QString a;
    int32_t planA = 0;
};

inline void FakeShell::zeige(QDialog& d)
{
    auto* dlg = dynamic_cast<frmDeckblatt*>(&d);
    if (!dlg) {
        d.reject();
        return;
    }
    switch (dlg->modus()) {
    case frmDeckblatt::Modus::NeuesProjekt:
        aufrufe << QStringLiteral("NeuesProjekt");
        break;
    case frmDeckblatt::Modus::SpeichernUnter:
        aufrufe << QStringLiteral("ProjektSpeichernUnter");
        if (antwort && !kopieDatei.isEmpty()) {
            kp::ado::ConnectionPtr& cnnProjektdatei = kontext->cnnProjektdatei;
            if (cnnProjektdatei && cnnProjektdatei->isOpen())
                cnnProjektdatei->Close();
            cnnProjektdatei = std::make_shared<kp::ado::Connection>();
            cnnProjektdatei->Open(QStringLiteral("Data Source=") + kopieDatei + QStringLiteral(";Mode=ReadWrite;"));
            kontext->strProjektdatei = kopieDatei;
        }
        break;
    case frmDeckblatt::Modus::Bearbeiten:
        aufrufe << QStringLiteral("Projektdaten");
        break;
    }
    frmDeckblatt::blnDeckblattOk = antwort;
    d.reject();
}

// Texts of the visible items of a menu, "-" for a separator.
inline QStringList menuTexte(QMenu* m)
{
    QStringList out;
    for (QAction* a : m->actions()) {
        if (!a->isVisible())
            continue;
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return out;
}

} // namespace shelltest
