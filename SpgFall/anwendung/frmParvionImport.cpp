// The inverter import's preview dialog (see frmParvionImport.h).
#include "SpgFall/anwendung/frmParvionImport.h"

#include "platform/core/RuntimeError.h"
#include "platform/profile/Profile.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

// Turns a whole import file into the preview text: the bytes are decoded, CR LF and lone CR both
// become LF, and the lines are joined again with CR LF.
QString ParvionDateiText(const QByteArray& bytes)
{
    QString text = kp::profile::decodeText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Lines up to the first non-empty one are left out; later empty lines stay.
    QString ergebnis;
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // A final line break ends the last line, it does not start an empty one.
    const int anzahl = text.endsWith(QLatin1Char('\n')) ? zeilen.size() - 1 : zeilen.size();
    // Worked case: "\n\nA\n\nB\n" splits into "", "", "A", "", "B", "". The final break drops the
    // last piece, leaving 5 lines. The two leading empty lines each overwrite the still-empty
    // result, then "A", "" and "B" give "A\r\n\r\nB".
    for (int i = 0; i < anzahl; ++i) {
        if (ergebnis.isEmpty())
            ergebnis = zeilen[i];
        else
            ergebnis += QStringLiteral("\r\n") + zeilen[i];
    }
    return ergebnis;
}

// Lists the section and key lines of an import file that fail UTF-8, each with the section it lies
// in. Keys before any section header come out as "[] key".
QStringList ParvionZeilenOhneUtf8(const QByteArray& bytes)
{
    QStringList schluessel;
    QString strSektion;
    for (const QByteArray& roh : bytes.split('\n')) {
        QByteArray zeile = roh;
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        // A new stateless decoder for each line keeps one bad line's error from carrying over to
        // the next, so hasError judges this line alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(zeile);
        const bool blnGueltig = !utf8.hasError();
        // Names are shown as the reader reads them.
        QString t = blnGueltig ? text : kp::profile::decodeText(zeile);
        if (t.startsWith(QChar(0xFEFF)))
            t.remove(0, 1);
        t = t.trimmed();
        // Valid header lines still set strSektion, so invalid keys below them are listed under the
        // right section; only invalid headers are listed themselves.
        if (t.startsWith(QLatin1Char('['))) {
            strSektion = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
            if (!blnGueltig)
                schluessel << QStringLiteral("[%1]").arg(strSektion);
        } else if (!blnGueltig && t.contains(QLatin1Char('='))) {
            schluessel << QStringLiteral("[%1] %2").arg(strSektion, t.section(QLatin1Char('='), 0, 0).trimmed());
        }
    }
    return schluessel;
}

frmParvionImport::frmParvionImport(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmParvionImport"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Neither button is default or cancel; Esc counts only on the window itself (keyReleaseEvent).
    setStandardTasten(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setWindowTitle(QStringLiteral("Parvion-Import"));
    setWindowIcon(ProgrammIcon());
    // The cancel button's left edge is 7440 - 120 - 2400 = 4920, so it keeps the same 120 margin
    // on the right as cmdOK keeps on the left.
    setFixedSize(kp::tw(7440), kp::tw(8190));

    txtDatei = new QLineEdit(this);
    txtDatei->setObjectName(QStringLiteral("txtDatei"));
    txtDatei->setReadOnly(true);
    QPalette p = txtDatei->palette();
    p.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
    txtDatei->setPalette(p);
    platziere(txtDatei, 120, 120, 7200, 405);

    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platziere(txtText, 120, 645, 7200, 6705);

    cmdOK = new QPushButton(QStringLiteral("Import starten"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    platziere(cmdOK, 120, 7500, 2400, 495);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    platziere(cmdCancel, 7440 - 120 - 2400, 7500, 2400, 495);
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    CenterForm(this);
}

// Called before each showing; the text box is cleared and blnStart reset, so a reused dialog never
// keeps the last file or answer.
bool frmParvionImport::Init(const QString& strDateiInit)
{
    m_strDatei = strDateiInit;
    txtText->clear();
    txtDatei->setText(strDateiInit);
    QFile datei(strDateiInit);
    if (!datei.open(QIODevice::ReadOnly))
        kp::raise(kp::err::FileNotFound, QStringLiteral("frmParvionImport"),
                  QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(strDateiInit));
    txtText->setPlainText(ParvionDateiText(datei.readAll()));
    datei.close();
    blnStart = false;
    return true;
}

void frmParvionImport::cmdOK_Click()
{
    // The caller reads blnStart once the dialog is hidden; hiding alone does not say which button
    // ended it.
    blnStart = true;
    hide();
}

void frmParvionImport::cmdCancel_Click()
{
    blnStart = false;
    hide();
}

bool frmParvionImport::SchliessFeld()
{
    // The close box only hides the window; blnStart keeps its value.
    hide();
    return false;
}

void frmParvionImport::keyReleaseEvent(QKeyEvent* e)
{
    // Esc counts only while no control has the focus (a control's unhandled key also arrives here).
    QWidget* fokus = QApplication::focusWidget();
    // Esc cancels when no widget has the focus, when the window itself has it, or when the focused
    // widget lies outside this window; Esc from one of its own controls goes on to the base class.
    if (e->key() == Qt::Key_Escape && !(fokus && fokus != this && isAncestorOf(fokus))) {
        cmdCancel_Click();
        return;
    }
    kp::Formular::keyReleaseEvent(e);
}
