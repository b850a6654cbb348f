// Dialog base and modal show.
#include "platform/controls/Formular.h"

#include "platform/core/MsgBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kp {

namespace {
ModalDriver g_driver;
}

Formular::Formular(QWidget* parent) : QDialog(parent) {}

void Formular::setTwipsGroesse(int breite, int hoehe)
{
    resize(tw(breite), tw(hoehe));
}

void Formular::setTwipsGeometrie(int links, int oben, int breite, int hoehe)
{
    setGeometry(tw(links), tw(oben), tw(breite), tw(hoehe));
}

void Formular::platziere(QWidget* control, int links, int oben, int breite, int hoehe)
{
    control->setGeometry(tw(links), tw(oben), tw(breite), tw(hoehe));
}

bool Formular::FensterSchliessTaste(QDialog& dlg, QKeyEvent* event)
{
    if (const QWidget* f = dlg.focusWidget(); f && f != &dlg) {
        event->ignore();
        return true;
    }
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))) {
        dlg.reject();
        return true;
    }
    return false;
}

bool Formular::FeldAblehnen(QWidget* feld, const QString& meldung, int stil, const QString& titel)
{
    MsgBox(meldung, stil, titel);
    FeldAktivieren(feld);
    return false;
}

void Formular::FeldAktivieren(QWidget* feld)
{
    // A tab page is a child of the tab widget's page stack.
    for (QWidget* w = feld; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
    feld->setFocus(Qt::OtherFocusReason);
    if (auto* text = qobject_cast<QLineEdit*>(feld->focusProxy() ? feld->focusProxy() : feld))
        text->selectAll();
}

void Formular::closeEvent(QCloseEvent* event)
{
    if (!SchliessFeld()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Formular::keyPressEvent(QKeyEvent* event)
{
    if (m_schliessTasten && FensterSchliessTaste(*this, event))
        return;
    if (!m_standardTasten) {
        // Neither Escape nor Enter may act on their own; other keys go their usual way.
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();
            return;
        default:
            break;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void Formular::showEvent(QShowEvent* event)
{
    if (!m_standardTasten) {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
    QDialog::showEvent(event);
}

int ShowModal(QDialog& dialog)
{
    if (g_driver) {
        // Keep the driver alive even when it replaces itself while it runs.
        const ModalDriver driver = g_driver;
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        driver(dialog);
        if (dialog.isVisible())
            dialog.hide();
        return dialog.result();
    }
    return dialog.exec();
}

void setModalDriver(ModalDriver driver)
{
    g_driver = std::move(driver);
}

ModalDriver modalDriver()
{
    return g_driver;
}

ModalTreiber::ModalTreiber(ModalDriver driver) : m_vorher(g_driver), m_anzahl(std::make_shared<int>(0))
{
    auto anzahl = m_anzahl;
    g_driver = [driver = std::move(driver), anzahl](QDialog& d) {
        ++*anzahl;
        if (driver)
            driver(d);
    };
}

ModalTreiber::~ModalTreiber()
{
    g_driver = std::move(m_vorher);
}

int ModalTreiber::anzahl() const
{
    return *m_anzahl;
}

} // namespace kp
