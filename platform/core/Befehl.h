// Guards for user commands. A run-time error that leaves a menu, button, mouse or timer handler must reach
// the error component, never the Qt event loop (an exception through Qt's event dispatch ends the program).
//
//   connect(cmdOk, &QPushButton::clicked, this, [this] {
//       kp::Befehl(oErrPtnr.get(), "frmX", "cmdOk_Click", [&] { cmdOk_Click(); });
//   });
//
// Befehl runs the handler as one step of an error trap: the user's answer 0 runs it again, any other
// answer ends the command. Without an error component the description is shown in a message box.
// kp::Programm is the program's application object (the host's and every test binary's): its notify() is the
// last barrier for whatever a handler let through.
#pragma once

#include "platform/core/ErrTrap.h"
#include "platform/core/Fehlermelder.h"

#include <QApplication>
#include <QString>
#include <functional>

namespace kp {

// Runs handler; true when it finished without a run-time error.
bool Befehl(Fehlermelder* melder, const QString& modul, const QString& proc, const std::function<void()>& handler);

// Reports an exception caught outside any trap (the last barrier), then returns. The error component
// registered with setLetzteBarriere is asked; without one, a message box shows the description.
void MeldeUnbehandelt(const QString& wo);

// The error component the last barrier reports to (the host sets it after creating that component).
void setLetzteBarriere(Fehlermelder* melder);

class Programm : public QApplication {
public:
    Programm(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kp
