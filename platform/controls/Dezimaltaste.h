// The number fields hold no thousands marks, so a typed "," or "." always means the decimal separator,
// whatever the user's locale: the keystroke is handed on as the field's own character.
#pragma once

#include <QChar>
#include <QKeyEvent>
#include <memory>

namespace kp {

// The key press typing `zeichen` in place of a "," or "."; null for any other key.
std::unique_ptr<QKeyEvent> Dezimaltaste(const QKeyEvent& event, QChar zeichen);

} // namespace kp
