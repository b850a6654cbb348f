// The base of every dialog window, and the one way to show a window modally.
//
// Geometry: the program's windows are laid out in twips; at 15 twips per pixel kp::tw(twips) gives pixels,
// and setTwipsGroesse / setTwipsGeometrie place the window and its controls.
//
// Keys and the close box: each window says what its keys and its close box do.
//  - setStandardTasten(false) switches off Qt's own dialog keys: Escape no longer rejects and Enter no
//    longer presses an auto-default button (push buttons get autoDefault off when the window is shown).
//  - setSchliessTasten(true) makes Escape and Ctrl+C reject the window when the key reaches the window
//    itself; a key a focused control passed on is ignored.
//  - SchliessFeld() decides the close box: true lets the window close (reject and hide); false keeps
//    it open. A window that hides itself there and answers false ends a modal show without a close.
//
// Modal show: kp::ShowModal(dialog) runs the dialog's modal loop. Tests install a driver (setModalDriver
// or the scope ModalTreiber) that works the dialog's controls instead of waiting for a person: the dialog
// is shown non-modally while the driver runs and hidden afterwards. Controls carry the program's control
// names as object names, so a driver finds them with findChild<...>("cmdOK").
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <memory>

class QKeyEvent;

namespace kp {

inline constexpr int TwipsProPixel = 15;
// Pixels of a length in twips, rounded to the nearest pixel.
constexpr int tw(int twips)
{
    return twips >= 0 ? (twips + TwipsProPixel / 2) / TwipsProPixel : -((-twips + TwipsProPixel / 2) / TwipsProPixel);
}

// A rectangle given in twips, in pixels.
inline QRect twRect(int links, int oben, int breite, int hoehe)
{
    return QRect(tw(links), tw(oben), tw(breite), tw(hoehe));
}

class Formular : public QDialog {
    Q_OBJECT
public:
    explicit Formular(QWidget* parent = nullptr);

    // Client area size and position in twips.
    void setTwipsGroesse(int breite, int hoehe);
    void setTwipsGeometrie(int links, int oben, int breite, int hoehe);
    // Places a control in twips relative to its parent.
    static void platziere(QWidget* control, int links, int oben, int breite, int hoehe);

    void setStandardTasten(bool an) { m_standardTasten = an; }
    bool standardTasten() const { return m_standardTasten; }
    void setSchliessTasten(bool an) { m_schliessTasten = an; }

    // The window-only Escape/Ctrl+C rule for a dialog that does not derive from Formular: true when the
    // key was dealt with (ignored for a control, or the dialog rejected).
    static bool FensterSchliessTaste(QDialog& dlg, QKeyEvent* event);

    // A field whose value the window refuses when the user accepts: the field's message (style and title
    // as the window's other messages), then the field comes into view (its tab page to the front) with
    // the focus and its text selected, so that the user types the value again. Always false: the caller
    // stores nothing.
    static bool FeldAblehnen(QWidget* feld, const QString& meldung, int stil, const QString& titel = {});
    // The field into view, with the focus and its text selected.
    static void FeldAktivieren(QWidget* feld);

protected:
    // The close box was pressed (or the window manager asked to close): true lets it close.
    virtual bool SchliessFeld() { return true; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_standardTasten = true;
    bool m_schliessTasten = false;
};

// Shows dialog modally and returns its result (QDialog::Accepted / Rejected or the done() code).
int ShowModal(QDialog& dialog);

using ModalDriver = std::function<void(QDialog&)>;
// Installs the driver every later ShowModal hands its dialog to; an empty function brings exec() back.
void setModalDriver(ModalDriver driver);
ModalDriver modalDriver();

// For tests: installs a driver for its lifetime and restores the one before. A nested modal show (a
// dialog opened from a driven dialog) reaches the same driver, which tells dialogs apart by type or name.
class ModalTreiber {
public:
    explicit ModalTreiber(ModalDriver driver);
    ~ModalTreiber();
    ModalTreiber(const ModalTreiber&) = delete;
    ModalTreiber& operator=(const ModalTreiber&) = delete;
    // Number of modal shows driven so far.
    int anzahl() const;

private:
    ModalDriver m_vorher;
    std::shared_ptr<int> m_anzahl;
};

} // namespace kp
