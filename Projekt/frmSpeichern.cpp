// The save dialog "Anlagenplan - Info".
#include "Projekt/frmSpeichern.h"
#include "platform/core/Befehl.h"

#include "Projekt/modProjekt.h"
#include "platform/ado/Schemastand.h"
#include "platform/ado/Transaktion.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;

namespace {

// Twips of the layout to pixels.
QRect tw(int left, int top, int width, int height)
{
    // Each twip value is divided by 15 with integer truncation, so 360 twips become 24 pixels and
    // 1860 become 124; remainders are dropped, not rounded.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frmSpeichern::frmSpeichern(QWidget* parent) : kp::Formular(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(projekt::Schrift(9.75));
    // 7440 by 6030 twips come to 496 by 402 pixels; because the size is fixed, the absolute
    // geometries below never have to move.
    setFixedSize(7440 / 15, 6030 / 15);

    lblBezeichnung = new QLabel(QStringLiteral("Anlagenbezeichnung:"), this);
    lblBezeichnung->setGeometry(tw(360, 240, 1860, 240));
    txtBezeichnung = new QLineEdit(this);
    txtBezeichnung->setGeometry(tw(360, 600, 6735, 375));
    txtBezeichnung->setMaxLength(50);

    lblKommentar = new QLabel(QStringLiteral("Kommentar:"), this);
    lblKommentar->setGeometry(tw(360, 1200, 1065, 240));
    txtKommentar = new QPlainTextEdit(this);
    txtKommentar->setGeometry(tw(360, 1560, 6735, 975));
    txtKommentar->setTabChangesFocus(true);
    txtKommentar->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtKommentar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(txtKommentar, &QPlainTextEdit::textChanged, this, [this] {
        // The comment column holds 250 characters; longer input is cut where it was typed.
        const QString t = txtKommentar->toPlainText();
        if (t.size() > MaxKommentar) {
            QTextCursor c = txtKommentar->textCursor();
            // The position is read before the text is replaced and clamped to 250; e.g. pasting 10
            // characters at the end of a 245-character text gives 255 characters with the cursor
            // at 255, the text is cut to 250 and the cursor goes back at 250.
            const int pos = std::min(c.position(), MaxKommentar);
            // setPlainText emits textChanged; the blocker keeps the replacement from running this
            // handler and any other listener again, and it lasts until the end of the if block.
            QSignalBlocker block(txtKommentar);
            txtKommentar->setPlainText(t.left(MaxKommentar));
            c = txtKommentar->textCursor();
            c.setPosition(pos);
            txtKommentar->setTextCursor(c);
        }
    });

    lblAnwender = new QLabel(QStringLiteral("Bearbeitet von:"), this);
    lblAnwender->setGeometry(tw(360, 2760, 1290, 240));
    txtAnwender = new QLineEdit(this);
    txtAnwender->setGeometry(tw(360, 3120, 6735, 375));
    txtAnwender->setMaxLength(50);

    fraAnlagenTyp = new QGroupBox(QStringLiteral("Anlagentyp"), this);
    fraAnlagenTyp->setGeometry(tw(1463, 3735, 4515, 1050));
    optAnlagenTyp[0] = new QRadioButton(QStringLiteral("Wohnungsbau"), fraAnlagenTyp);
    // The options are 300 twips (20 pixels) high, 60 twips more than the labels.
    optAnlagenTyp[0]->setGeometry(tw(270, 495, 1860, 240 + 60));
    optAnlagenTyp[1] = new QRadioButton(QStringLiteral("Gewerbebau"), fraAnlagenTyp);
    optAnlagenTyp[1]->setGeometry(tw(2610, 495, 1680, 240 + 60));

    cmdOk = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdOk->setGeometry(tw(1200, 5205, 2055, 615));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdCancel->setGeometry(tw(4080, 5205, 2055, 615));
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setFont(projekt::Schrift(12));
        // Enter never presses a button of this dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Clicks reach the handlers through kp::Befehl under the form name and the handler name, not
    // by a direct call.
    connect(cmdOk, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmSpeichern"), QStringLiteral("cmdOk_Click"), [this] { cmdOk_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmSpeichern"), QStringLiteral("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });

    // Object names are the control names; an index follows the name after "_".
    for (auto [w, name] : {std::pair<QWidget*, const char*>{lblBezeichnung, "lblBezeichnung"},
                           {txtBezeichnung, "txtBezeichnung"},
                           {lblKommentar, "lblKommentar"},
                           {txtKommentar, "txtKommentar"},
                           {lblAnwender, "lblAnwender"},
                           {txtAnwender, "txtAnwender"},
                           {fraAnlagenTyp, "fraAnlagenTyp"},
                           {optAnlagenTyp[0], "optAnlagenTyp_0"},
                           {optAnlagenTyp[1], "optAnlagenTyp_1"},
                           {cmdOk, "cmdOk"},
                           {cmdCancel, "cmdCancel"}})
        w->setObjectName(QLatin1String(name));

    // Tab order runs through the three text fields and then the two buttons; the building type
    // options are not placed in this chain.
    setTabOrder(txtBezeichnung, txtKommentar);
    setTabOrder(txtKommentar, txtAnwender);
    setTabOrder(txtAnwender, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("Anlagenplan - Info"));
    CenterForm(this);
}

// toLongLong yields 0 for text that is not a number, and the result is cut to 32 bits; here the
// text only ever comes from a number, e.g. "-1" gives -1.
int32_t frmSpeichern::ProjektID() const { return static_cast<int32_t>(m_strProjektID.toLongLong()); }

// Init and Init2 both end here and differ only in the number they set first. The option follows
// the library-wide blnAktGewerbebau, not the record's Gewerbebau column. The texts are filled only
// for a non-negative number whose row exists; otherwise the fields keep what they already held.
void frmSpeichern::Eintragen(const QString& strInitModulID, int32_t lngInitProjektID, const ConnectionPtr& cnnInit)
{
    m_strModulID = strInitModulID;
    m_cnn = cnnInit;
    optAnlagenTyp[blnAktGewerbebau ? 1 : 0]->setChecked(true);
    fraAnlagenTyp->setEnabled(true);
    if (lngInitProjektID >= 0) {
        if (!m_cnn)
            kp::raise(kp::err::NoObject, QStringLiteral("frmSpeichern"));
        // One forward read-only pass is enough to copy three text fields.
        Recordset rs;
        rs.Open(QStringLiteral("Select * From Projekt Where ProjektID = ?"), {QVariant(lngInitProjektID)}, m_cnn,
                kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
        if (!rs.Eof()) {
            txtBezeichnung->setText(Auslesen(rs.value(QStringLiteral("Bezeichnung"))));
            txtKommentar->setPlainText(Auslesen(rs.value(QStringLiteral("Kommentar"))));
            txtAnwender->setText(Auslesen(rs.value(QStringLiteral("Anwender"))));
        }
        rs.Close();
    }
}

void frmSpeichern::Init(const QString& strInitModulID, int32_t lngInitProjektID, const ConnectionPtr& cnnInit)
{
    // Init resets the number, so OK inserts a new record even though the texts come from
    // lngInitProjektID; e.g. Init("SPGFALL", 1, cnn) shows record 1's texts but saves a new
    // record.
    m_strProjektID = QStringLiteral("-1");
    Eintragen(strInitModulID, lngInitProjektID, cnnInit);
}

void frmSpeichern::Init2(const QString& strInitModulID, int32_t lngInitProjektID, const ConnectionPtr& cnnInit)
{
    // Init2 keeps the number, so OK updates that record; with -1 it behaves like Init.
    m_strProjektID = QString::number(lngInitProjektID);
    Eintragen(strInitModulID, lngInitProjektID, cnnInit);
}

void frmSpeichern::cmdOk_Click()
{
    // Everything of one OK is written in one transaction, so a failure leaves neither an empty new
    // record nor half the changes behind; number and building type go back to what they were.
    const QString alteID = m_strProjektID;
    // The global is saved too, because it is changed before the record write that can still fail.
    const bool alterTyp = blnAktGewerbebau;
    try {
        if (!m_cnn)
            kp::raise(kp::err::NoObject, QStringLiteral("frmSpeichern"));
        kp::ado::Transaktion t(m_cnn);
        // The schema check runs inside the transaction, before anything is written.
        kp::ado::pruefeSchemastand(m_cnn, QStringLiteral("die Angaben zum Anlagenplan werden nicht gespeichert."));
        // One timestamp serves Erstellt and ZuletztGespeichert, so a new record shows the same
        // creation and save time.
        const QDateTime jetzt = QDateTime::currentDateTime();
        // A negative number, as left by Init or a cancel, means the record does not exist yet.
        if (m_strProjektID.toLongLong() < 0) {
            Recordset rs;
            // This query only opens an updatable recordset on Projekt for AddNew.
            rs.Open(QStringLiteral("Select * From Projekt Where ProjektID = -1"), m_cnn, kp::ado::adOpenDynamic,
                    kp::ado::adLockPessimistic);
            rs.AddNew();
            rs.setValue(QStringLiteral("ModulID"), m_strModulID);
            rs.setValue(QStringLiteral("Erstellt"), jetzt);
            rs.Update();
            // The key given by the database is read back after Update and kept as text, so the
            // second query below finds the new row.
            m_strProjektID = QString::number(rs.value(QStringLiteral("ProjektID")).toLongLong());
            rs.Close();
        }
        // Anything other than "Wohnungsbau" checked counts as Gewerbebau.
        blnAktGewerbebau = !optAnlagenTyp[0]->isChecked();

        Recordset rs;
        rs.Open(QStringLiteral("Select * From Projekt Where ProjektID = ?"), {QVariant(m_strProjektID.toLongLong())},
                m_cnn, kp::ado::adOpenDynamic, kp::ado::adLockPessimistic);
        // Init2 with a number whose row has been deleted in the meantime ends here, and the catch
        // restores the old number.
        if (rs.Eof())
            kp::raise(kp::err::DbError, QStringLiteral("frmSpeichern"),
                      QStringLiteral("Der Projektdatensatz %1 ist nicht mehr vorhanden.").arg(m_strProjektID));
        rs.setValue(QStringLiteral("ModulID"), m_strModulID);
        rs.setValue(QStringLiteral("Bezeichnung"), txtBezeichnung->text());
        rs.setValue(QStringLiteral("Kommentar"), txtKommentar->toPlainText());
        rs.setValue(QStringLiteral("Anwender"), txtAnwender->text());
        rs.setValue(QStringLiteral("ZuletztGespeichert"), jetzt);
        // True is stored as -1 and false as 0, which IstWahr reads back as a bool.
        rs.setValue(QStringLiteral("Gewerbebau"), blnAktGewerbebau ? -1 : 0);
        rs.Update();
        rs.Close();

        QString strFehler;
        kp::ado::RecordsetPtr deckblatt = ADO_Open_Recordset(m_cnn, QStringLiteral("Deckblatt"), QStringLiteral("*"),
                                                             QString(), QString(), false, &strFehler);
        // A missing recordset with no error text gets a fixed message instead.
        if (!deckblatt)
            kp::raise(kp::err::NoObject, QStringLiteral("frmSpeichern"),
                      strFehler.isEmpty() ? QStringLiteral("Das Deckblatt der Projektdatei kann nicht gelesen werden.")
                                          : strFehler);
        // Only the current row of Deckblatt gets today's date; an empty table is accepted and left
        // unchanged.
        if (!deckblatt->Eof()) {
            deckblatt->setValue(QStringLiteral("DatumBearbeitung"), QDate::currentDate());
            deckblatt->Update();
        }
        deckblatt->Close();
        t.commit();
    } catch (const kp::RuntimeError& e) {
        // Both values go back to what they were, so a second OK after a failure inserts again
        // rather than updating a number that was never committed.
        m_strProjektID = alteID;
        blnAktGewerbebau = alterTyp;
        kp::MsgBox(e.Description, kp::mb::Exclamation | kp::mb::OKOnly, QStringLiteral("KorvalPro"));
        return;
    }
    // The name is kept and the dialog hidden only after the commit; on failure the dialog stays
    // open with its input for another try.
    m_strProjektbezeichnung = txtBezeichnung->text();
    hide();
}

void frmSpeichern::cmdCancel_Click()
{
    // After a cancel the caller reads -1 and an empty name.
    m_strProjektID = QStringLiteral("-1");
    m_strProjektbezeichnung.clear();
    hide();
}

// Escape anywhere in the dialog.
void frmSpeichern::reject() { cmdCancel_Click(); }

void frmSpeichern::closeEvent(QCloseEvent* event)
{
    // The close box cancels; the instance stays loaded for its caller to read.
    if (event->spontaneous()) {
        event->ignore();
        cmdCancel_Click();
        return;
    }
    // A close() from code is not spontaneous and goes to the base class.
    kp::Formular::closeEvent(event);
}
