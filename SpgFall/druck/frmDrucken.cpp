// The print window without a caller.
#include "SpgFall/druck/frmDrucken.h"

#include "SpgFall/druck/Druckziel.h"
#include "SpgFall/druck/frmPrinter.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QPushButton>

// A fixed-size dialog with three buttons in one row, centred by CenterForm.
frmDrucken::frmDrucken(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmDrucken"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Drucken"));
    setWindowIcon(ProgrammIcon());
    setFixedSize(kp::tw(8865), kp::tw(4770));
    cmdDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    cmdDrucken->setGeometry(kp::twRect(480, 3720, 2295, 495));
    cmdEinrichten = new QPushButton(QStringLiteral("Drucker &einrichten"), this);
    cmdEinrichten->setObjectName(QStringLiteral("cmdEinrichten"));
    cmdEinrichten->setGeometry(kp::twRect(3285, 3720, 2295, 495));
    cmdAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(kp::twRect(6090, 3720, 2295, 495));
    connect(cmdDrucken, &QPushButton::clicked, this, [this] { cmdDrucken_Click(); });
    connect(cmdEinrichten, &QPushButton::clicked, this, [this] { cmdEinrichten_Click(); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdAbbrechen_Click(); });
    CenterForm(this);
}

// A null box raises, which is caught here and returns false. When the bitmap cannot be saved,
// false is returned before m_pb is set, so cmdDrucken_Click refuses to print. The scale mode is
// kept so it can be restored after printing.
bool frmDrucken::Init(kp::gdi::PictureBox* pb)
{
    try {
        if (!pb)
            kp::raise(kp::err::NoObject, QStringLiteral("frmDrucken"));
        pb->setAutoRedraw(true);
        if (!kp::SpeichereBildGanz(pb->Image(), ProgrammPfad(QStringLiteral("\\Bild_AC.bmp")), "BMP"))
            return false;
        m_pb = pb;
        m_scaleMode = pb->ScaleMode();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Every std::exception ends in the same "no printer set up" message: a missing printer, a failed
// Init, or a failed print file.
void frmDrucken::cmdDrucken_Click()
{
    try {
        if (!m_pb || !DruckerVorhanden())
            kp::raise(kp::err::NoObject, QStringLiteral("frmDrucken"));
        DruckzielDrucker drucker(AktuellerDrucker());
        drucker.setRandVersatz(false);
        drucker.setOrientation(Druckziel::Querformat);
        // The box's picture from 1 mm inside its corner, stretched onto 280 x 190 mm at (1, 1).
        const double pxMm = 96.0 / 25.4;
        const QImage bild = m_pb->Image();
        const int rand = static_cast<int>(pxMm);
        const QRect quelle(rand, rand, bild.width() - rand, bild.height() - rand);
        // The picture is stretched onto a 280 × 190 mm landscape area at (1, 1).
        drucker.PaintPictureIn(bild.copy(quelle), QRectF(1, 1, 280, 190));
        drucker.EndDoc();
        // A file printed to is written now; a failure must not be reported as a printed page.
        QString fehler;
        if (!drucker.EndeLauf(&fehler))
            kp::raise(kp::err::PathFileAccess, QStringLiteral("frmDrucken"), fehler);
        // The box's scale mode is restored only after a successful print.
        m_pb->setScaleMode(m_scaleMode);
        kp::MsgBox(QStringLiteral("Seite wurde gedruckt."), kp::mb::OKOnly, QStringLiteral("Korval"));
    } catch (const std::exception&) {
        kp::MsgBox(QStringLiteral("Es ist kein Drucker eingerichtet."), kp::mb::OKOnly, QStringLiteral("Korval"));
    }
}

// Opens the printer setup modally over this window.
void frmDrucken::cmdEinrichten_Click()
{
    frmPrinter f(this);
    kp::ShowModal(f);
}

void frmDrucken::cmdAbbrechen_Click()
{
    close();
}
