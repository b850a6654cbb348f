// The plan information window.
#include "SpgFall/anwendung/frmNetzInfo.h"

#include "SpgFall/SpgFallGlobals.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLabel* label(QWidget* p, const char* name, const QString& text, int l, int t, int w = 0, int h = 0)
{
    auto* lbl = new QLabel(text, p);
    lbl->setObjectName(QString::fromLatin1(name));
    lbl->setAttribute(Qt::WA_TranslucentBackground);
    if (w > 0)
        kp::Formular::platziere(lbl, l, t, w, h);
    else {
        lbl->adjustSize();
        lbl->move(kp::tw(l), kp::tw(t));
    }
    return lbl;
}

void grau(QWidget* w)
{
    // The system colour of inactive window borders.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xF4, 0xF7, 0xFC));
    w->setPalette(pal);
}

QLineEdit* zeile(QWidget* p, const char* name, int l, int t, int w, int h)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMaxLength(50);
    grau(e);
    kp::Formular::platziere(e, l, t, w, h);
    return e;
}

QPlainTextEdit* block(QWidget* p, const char* name, int l, int t, int w, int h)
{
    auto* e = new QPlainTextEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grau(e);
    kp::Formular::platziere(e, l, t, w, h);
    return e;
}

} // namespace

QString NetzInfoDatum(const QVariant& wert)
{
    if (wert.isNull())
        return {};
    QDateTime dt = wert.toDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(wert.toString(), Qt::ISODate);
    if (!dt.isValid())
        return {};
    return QStringLiteral("am: ") + dt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\r\num: ") +
           dt.toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr");
}

frmNetzInfo::frmNetzInfo(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmNetzInfo"));
    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("Anlagenplan - Information"));
    setTwipsGroesse(7365, 6150);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    lblBezeichnung = label(this, "lblBezeichnung", QStringLiteral("Anlagenbezeichnung:"), 315, 225);
    txtBezeichnung = zeile(this, "txtBezeichnung", 315, 495, 6735, 375);
    lblKommentar = label(this, "lblKommentar", QStringLiteral("Kommentar:"), 315, 1170);
    txtKommentar = block(this, "txtKommentar", 315, 1440, 6735, 1095);
    lblAnwender = label(this, "lblAnwender", QStringLiteral("Bearbeitet von:"), 330, 2745);
    txtAnwender = zeile(this, "txtAnwender", 315, 3015, 6735, 375);
    lblErstellt = label(this, "lblErstellt", QStringLiteral("erstellt am:"), 660, 3780, 1185, 285);
    txtErstellt = block(this, "txtErstellt", 600, 4080, 2130, 645);
    lblLetzteBearbeitung = label(this, "lblLetzteBearbeitung", QStringLiteral("zuletzt bearbeitet am:"), 4575, 3780);
    txtZuletzt = block(this, "txtZuletzt", 4575, 4050, 2130, 645);
    cmdCancel = new QPushButton(GibResourceString(54, QStringLiteral("Zurück")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    QFont fb(QStringLiteral("Arial"));
    fb.setPointSize(12);
    cmdCancel->setFont(fb);
    platziere(cmdCancel, 2655, 5310, 2055, 615);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    CenterForm(this);
}

bool frmNetzInfo::Init(const kp::ado::ConnectionPtr& cnnProjektdatei, int32_t lngAnlagenplanID)
{
    try {
        kp::ado::RecordsetPtr rs = ADO_Open_Recordset(cnnProjektdatei, QStringLiteral("Projekt"), QStringLiteral("*"),
                                                      QStringLiteral("ProjektID = ") + QString::number(lngAnlagenplanID),
                                                      {}, false);
        if (!rs || rs->State() != kp::ado::adStateOpen)
            return false;
        if (rs->Eof()) {
            rs->Close();
            return true;
        }
        const QString erstellt = NetzInfoDatum(rs->value(QStringLiteral("Erstellt")));
        const QString zuletzt = NetzInfoDatum(rs->value(QStringLiteral("zuletztGespeichert")));
        const QString bez = Auslesen(rs->value(QStringLiteral("Bezeichnung")));
        const QString komm = Auslesen(rs->value(QStringLiteral("Kommentar")));
        const QString anw = Auslesen(rs->value(QStringLiteral("Anwender")));
        rs->Close();
        // A record without its dates cannot be shown (as a read error).
        if (erstellt.isEmpty() || zuletzt.isEmpty())
            return false;
        txtBezeichnung->setText(bez);
        txtKommentar->setPlainText(komm);
        txtAnwender->setText(anw);
        txtErstellt->setPlainText(erstellt);
        txtZuletzt->setPlainText(zuletzt);
        return true;
    } catch (const kp::RuntimeError&) {
        return false;
    }
}
