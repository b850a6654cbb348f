// The decimal-separator keystroke of the number fields.
#include "platform/controls/Dezimaltaste.h"

namespace kp {

std::unique_ptr<QKeyEvent> Dezimaltaste(const QKeyEvent& event, QChar zeichen)
{
    const QString t = event.text();
    if (t != QLatin1String(",") && t != QLatin1String("."))
        return nullptr;
    return std::make_unique<QKeyEvent>(event.type(), event.key(), event.modifiers(), QString(zeichen),
                                       event.isAutoRepeat(), quint16(event.count()));
}

} // namespace kp
