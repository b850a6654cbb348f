// The cover-sheet dialog: layout, modes, keyboard, and the cover-sheet row (see frmDeckblatt.h).
#include "SpgFall/anwendung/frmDeckblatt.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/Schemastand.h"
#include "SpgFall/anwendung/Speicherhindernis.h"
#include "SpgFall/anwendung/modProjektKopie.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/ErrTrap.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

using kp::ado::Recordset;
using kp::ado::RecordsetPtr;

namespace {

const QString kModul = QStringLiteral("frmDeckblatt");

// Columns of Deckblatt in the order of the data fields 0 to 11.
const std::array<const char*, 12> kSpalten = {"Kunde1",      "Kunde2",    "Anlagenbez",       "Hersteller1",
                                              "Hersteller2", "Hersteller3", "ProjektName",    "Projektnr",
                                              "InstallationsOrt", "Verantwortlich", "DatumErstellung",
                                              "DatumBearbeitung"};

// A table of the open project; a failure is a run-time error for the caller's trap.
RecordsetPtr oeffneTabelle(const kp::ado::ConnectionPtr& cnnProjektdatei, const QString& strTabelle,
                           const QString& strFelder, bool blnNurLesen)
{
    if (!cnnProjektdatei || !cnnProjektdatei->isOpen())
        kp::raise(kp::err::NoObject, kModul, QStringLiteral("Keine Projektdatei geöffnet"));
    auto rs = std::make_shared<Recordset>();
    rs->CursorLocation_ = kp::ado::adUseClient;
    rs->Open(ADO_SelectText(strTabelle, strFelder, QString(), QString()), cnnProjektdatei, kp::ado::adOpenStatic,
             blnNurLesen ? kp::ado::adLockReadOnly : kp::ado::adLockPessimistic);
    return rs;
}

QLineEdit* feld(QWidget* parent, const QString& name, int maxLaenge)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setMaxLength(maxLaenge);
    return t;
}

void grau(QLineEdit* t)
{
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
    t->setPalette(p);
}

} // namespace

frmDeckblatt::frmDeckblatt(Anwendung& anwendung, QWidget* parent) : kp::Formular(parent), m_anwendung(anwendung)
{
    setObjectName(QStringLiteral("frmDeckblatt"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Neither button is default or cancel: Enter and Esc press none.
    setStandardTasten(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setWindowTitle(QStringLiteral("Projektdaten"));
    setWindowIcon(ProgrammIcon());
    setFixedSize(kp::tw(7500), kp::tw(8280));

    constexpr int kZeile = 360, kHoehe = 315, kLabelL = 120, kLabelB = 2280, kFeldL = 2460, kFeldB = 4680;

    fraKopf = new QGroupBox(QStringLiteral("Deckblatt-Kopf"), this);
    fraKopf->setObjectName(QStringLiteral("fraKopf"));
    platziere(fraKopf, 120, 60, 7260, 300 + 6 * kZeile + 60);
    static const char* const kKopfTexte[6] = {"Firma:", "Straße:", "Ort:", "Telefon:", "Fax:", "e-mail:"};
    for (int i = 0; i < 6; ++i) {
        lblKopf[i] = new QLabel(QString::fromUtf8(kKopfTexte[i]), fraKopf);
        lblKopf[i]->setObjectName(QStringLiteral("lblKopf_%1").arg(i));
        txtKopf[i] = feld(fraKopf, QStringLiteral("txtKopf_%1").arg(i), 50);
        platziere(lblKopf[i], kLabelL, 300 + i * kZeile, kLabelB, kHoehe);
        platziere(txtKopf[i], kFeldL, 300 + i * kZeile, kFeldB, kHoehe);
        txtKopf[i]->installEventFilter(this);
    }
    QFont fett = lblKopf[0]->font();
    fett.setBold(true);
    lblKopf[0]->setFont(fett);
    txtKopf[0]->setReadOnly(true);
    {
        QPalette p = txtKopf[0]->palette();
        p.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
        txtKopf[0]->setPalette(p);
    }

    const int datenOben = 60 + 300 + 6 * kZeile + 60 + 120;
    fraDaten = new QGroupBox(QStringLiteral("Allgemeine Projektdaten"), this);
    fraDaten->setObjectName(QStringLiteral("fraDaten"));
    platziere(fraDaten, 120, datenOben, 7260, 300 + 9 * kZeile + 60);
    static const char* const kDatenTexte[10] = {"Auftraggeber:",     "",         "Anlagenbezeichnung:",
                                                "Hersteller (Firma):", "",       "",
                                                "Projektname:",      "Projektnummer:", "Installationsort:",
                                                "Projektverantwortlicher:"};
    int zeile = 0;
    for (int i = 0; i < 10; ++i) {
        lblDaten[i] = new QLabel(QString::fromUtf8(kDatenTexte[i]), fraDaten);
        lblDaten[i]->setObjectName(QStringLiteral("lblDaten_%1").arg(i));
        txtDaten[i] = feld(fraDaten, QStringLiteral("txtDaten_%1").arg(i), 40);
        txtDaten[i]->installEventFilter(this);
        if (i == 2) {
            // The installation designation is never shown nor filled.
            lblDaten[i]->hide();
            txtDaten[i]->hide();
            continue;
        }
        platziere(lblDaten[i], kLabelL, 300 + zeile * kZeile, kLabelB, kHoehe);
        platziere(txtDaten[i], kFeldL, 300 + zeile * kZeile, kFeldB, kHoehe);
        ++zeile;
    }

    const int dateiOben = datenOben + 300 + 9 * kZeile + 60 + 120;
    lblProjektDateiTitel = new QLabel(QStringLiteral("Projektdatei:"), this);
    lblProjektDateiTitel->setObjectName(QStringLiteral("lblProjektDateiTitel"));
    platziere(lblProjektDateiTitel, 240, dateiOben, 1140, kHoehe);
    lblProjektDatei = new QLabel(this);
    lblProjektDatei->setObjectName(QStringLiteral("lblProjektDatei"));
    lblProjektDatei->setFrameShape(QFrame::Panel);
    lblProjektDatei->setFrameShadow(QFrame::Sunken);
    platziere(lblProjektDatei, 1380, dateiOben, 6000, kHoehe);

    const int datumOben = dateiOben + 480;
    lblDaten[10] = new QLabel(QStringLiteral("erstellt am:"), this);
    lblDaten[11] = new QLabel(QStringLiteral("zuletzt bearbeitet am:"), this);
    for (int i = 10; i < 12; ++i) {
        lblDaten[i]->setObjectName(QStringLiteral("lblDaten_%1").arg(i));
        txtDaten[i] = feld(this, QStringLiteral("txtDaten_%1").arg(i), 40);
        txtDaten[i]->setAlignment(Qt::AlignCenter);
        grau(txtDaten[i]);
        txtDaten[i]->installEventFilter(this);
    }
    platziere(lblDaten[10], 240, datumOben, 1080, kHoehe);
    platziere(txtDaten[10], 1380, datumOben, 1560, kHoehe);
    platziere(lblDaten[11], 3300, datumOben, 2100, kHoehe);
    platziere(txtDaten[11], 5820, datumOben, 1560, kHoehe);

    const int tastenOben = datumOben + 600;
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    platziere(pbOk, 240, tastenOben, 1695, 435);
    pbAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    pbAbbrechen->setObjectName(QStringLiteral("pbAbbrechen"));
    platziere(pbAbbrechen, 7500 - 240 - 1695, tastenOben, 1695, 435);
    for (QPushButton* b : {pbOk, pbAbbrechen}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(pbOk, &QPushButton::clicked, this, [this] { pbOk_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
    CenterForm(this);
}

bool frmDeckblatt::event(QEvent* e)
{
    // Each time the dialog becomes the active window the input starts at the customer.
    if (e->type() == QEvent::WindowActivate && txtDaten[0])
        txtDaten[0]->setFocus(Qt::ActiveWindowFocusReason);
    return kp::Formular::event(e);
}

bool frmDeckblatt::eventFilter(QObject* obj, QEvent* e)
{
    auto* t = qobject_cast<QLineEdit*>(obj);
    if (!t)
        return kp::Formular::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        // The whole text selected; again after the mouse press that gave the focus has placed the cursor.
        t->selectAll();
        QTimer::singleShot(0, t, [t] {
            if (t->hasFocus())
                t->selectAll();
        });
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto kopf = std::find(txtKopf.begin(), txtKopf.end(), t);
            const auto daten = std::find(txtDaten.begin(), txtDaten.end(), t);
            if (kopf != txtKopf.end()) {
                const int i = static_cast<int>(kopf - txtKopf.begin());
                (i < 5 ? txtKopf[i + 1] : txtDaten[0])->setFocus(Qt::TabFocusReason);
            } else if (daten != txtDaten.end()) {
                const int i = static_cast<int>(daten - txtDaten.begin());
                // Data field 2 is never shown: from field 1 Enter goes on to field 3.
                if (i == 1)
                    txtDaten[3]->setFocus(Qt::TabFocusReason);
                else if (i < 11)
                    txtDaten[i + 1]->setFocus(Qt::TabFocusReason);
                else
                    pbOk->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    return kp::Formular::eventFilter(obj, e);
}

void frmDeckblatt::setzeKopf()
{
    const QString strFirma = m_anwendung.strBenutzerFirma;
    const QString strName = m_anwendung.strBenutzerName;
    lblKopf[0]->setText(strFirma == strName ? QStringLiteral("Name:") : QStringLiteral("Firma:"));
    txtKopf[0]->setText(strFirma);
    LeseDatenAusIni();
}

bool frmDeckblatt::InitDeckblatt(int32_t lngAnlagenplanID)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("InitDeckblatt"));
    RecordsetPtr rs;
    trap.onError = [&] { kp::ado::SchliesseStill(rs); };
    m_modus = Modus::Bearbeiten;
    blnDeckblattOk = false;
    if (lngAnlagenplanID > 0) {
        if (!trap.step([&] {
                rs = oeffneTabelle(m_anwendung.cnnProjektdatei, QStringLiteral("Projekt"),
                                   QStringLiteral("Max(Erstellt), Max(zuletztGespeichert)"), true);
                if (!rs->Eof()) {
                    txtDaten[10]->setText(DatumAnzeige(Auslesen(rs->value(0))));
                    txtDaten[11]->setText(DatumAnzeige(Auslesen(rs->value(1))));
                }
                rs->Close();
            }))
            return false;
    }
    if (!trap.step([&] {
            rs = oeffneTabelle(m_anwendung.cnnProjektdatei, QStringLiteral("Deckblatt"), QStringLiteral("*"), false);
            setzeKopf();
            if (!rs->Eof()) {
                for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9})
                    txtDaten[i]->setText(Auslesen(rs->value(QString::fromLatin1(kSpalten[i]))));
                if (txtDaten[10]->text().isEmpty()) {
                    txtDaten[10]->setText(DatumAnzeige(Auslesen(rs->value(QStringLiteral("DatumErstellung")))));
                    txtDaten[11]->setText(DatumAnzeige(Auslesen(rs->value(QStringLiteral("DatumBearbeitung")))));
                }
            }
            rs->Close();
            // A long path keeps its start and its file name; the whole path is the field's tip.
            const int platz = lblProjektDatei->contentsRect().width() - 2 * lblProjektDatei->margin() - 4;
            lblProjektDatei->setText(
                lblProjektDatei->fontMetrics().elidedText(m_anwendung.strProjektdatei, Qt::ElideMiddle, platz));
            lblProjektDatei->setToolTip(QDir::toNativeSeparators(m_anwendung.strProjektdatei));
        }))
        return false;
    return !trap.failed();
}

bool frmDeckblatt::InitNeuesProjekt()
{
    m_modus = Modus::NeuesProjekt;
    return InitDeckblattNeu();
}

bool frmDeckblatt::InitSpeichernUnter()
{
    m_modus = Modus::SpeichernUnter;
    return InitDeckblattNeu();
}

bool frmDeckblatt::InitDeckblattNeu()
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("InitDeckblattNeu"));
    blnDeckblattOk = false;
    if (!trap.step([&] { setzeKopf(); }))
        return false;
    if (!trap.step([&] {
            for (int i = 0; i < 10; ++i)
                txtDaten[i]->clear();
            lblProjektDatei->clear();
            lblProjektDatei->setToolTip(QString());
            txtDaten[10]->clear();
            txtDaten[11]->clear();
        }))
        return false;
    if (!trap.step([&] { emit m_anwendung.PlaeneGeaendert(); }))
        return false;
    return true;
}

void frmDeckblatt::pbOk_Click()
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("pbOk_Click"));
    if (!trap.step([&] {
            switch (m_modus) {
            case Modus::Bearbeiten:
                blnDeckblattOk = DeckblattSpeichern();
                break;
            case Modus::SpeichernUnter:
                blnDeckblattOk = ProjektSpeichernUnter();
                break;
            case Modus::NeuesProjekt:
                blnDeckblattOk = ProjektSpeichernNeues();
                break;
            }
        }))
        return;
    if (!trap.step([&] {
            if (blnDeckblattOk)
                entlade();
        }))
        return;
    trap.step([&] { emit m_anwendung.DeckblattGeaendert(); });
}

void frmDeckblatt::pbAbbrechen_Click()
{
    entlade();
}

void frmDeckblatt::entlade()
{
    // The modal show ends; blnDeckblattOk stays readable.
    close();
}

bool frmDeckblatt::DeckblattSpeichern()
{
    for (;;) {
        try {
            return DeckblattSchreiben();
        } catch (const kp::RuntimeError& e) {
            if (!IstSpeicherhindernis(e))
                throw;
            // The transaction is rolled back: the dialog keeps what the user typed.
            if (!SpeicherhindernisWiederholen(e, QStringLiteral("Die Projektdaten wurden nicht gespeichert"),
                                              QStringLiteral("zu den Projektdaten"), QStringLiteral("KorvalPro")))
                return false;
        }
    }
}

bool frmDeckblatt::DeckblattSchreiben()
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("DeckblattSpeichern"));
    RecordsetPtr rs;
    trap.onError = [&] { kp::ado::SchliesseStill(rs); };
    trap.weiterreichen = IstSpeicherhindernis;
    // Under the write lock the file's schema is compared with the open's before anything is written.
    std::optional<kp::ado::Transaktion> t;
    if (!trap.step([&] { t.emplace(m_anwendung.cnnProjektdatei); }))
        return false;
    if (!SchemaAngenommen(trap, m_anwendung.cnnProjektdatei,
                          QStringLiteral("die Projektdaten werden nicht gespeichert."), false))
        return false;
    // The first row, or a new one in an empty table.
    auto zeile = [&] {
        rs = oeffneTabelle(m_anwendung.cnnProjektdatei, QStringLiteral("Deckblatt"), QStringLiteral("*"), false);
        if (rs->Eof())
            rs->AddNew();
    };
    if (!trap.step(zeile))
        return false;
    // The address lines are written before the row, and also when the row fails.
    if (!trap.step([&] { SchreibeDatenInIni(); }))
        return false;
    if (!trap.step([&] {
            // The trap closed the recordset with its pending row: a retried write takes its row again.
            if (!rs || rs->State() != kp::ado::adStateOpen)
                zeile();
            for (int i = 0; i < 12; ++i) {
                // The row takes the texts as typed; the dates as ISO dates.
                const QString wert = i >= 10 ? DatumSpeichertext(txtDaten[i]->text()) : txtDaten[i]->text();
                rs->setValue(QString::fromLatin1(kSpalten[i]), wert);
            }
            rs->Update();
            rs->Close();
            t->commit();
        }))
        return false;
    return !trap.failed();
}

namespace {

bool zeige(Anwendung& anwendung, const std::function<bool(frmDeckblatt&)>& init)
{
    frmDeckblatt dlg(anwendung);
    if (init(dlg))
        kp::ShowModal(dlg);
    return frmDeckblatt::blnDeckblattOk;
}

} // namespace

bool DeckblattNeuesProjekt(Anwendung& anwendung)
{
    return zeige(anwendung, [](frmDeckblatt& d) { return d.InitNeuesProjekt(); });
}

bool DeckblattSpeichernUnter(Anwendung& anwendung)
{
    return zeige(anwendung, [](frmDeckblatt& d) { return d.InitSpeichernUnter(); });
}

void DeckblattProjektdaten(Anwendung& anwendung, int32_t lngAktProjektID)
{
    zeige(anwendung, [lngAktProjektID](frmDeckblatt& d) { return d.InitDeckblatt(lngAktProjektID); });
}
