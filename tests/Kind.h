// Controls of a window by their object names, for tests that drive dialogs whose controls are private.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace kptest {

// The child of `fenster` (at any depth) of type T with this object name. A missing one throws, so the
// test fails naming the control instead of crashing on a null pointer.
template <class T>
T* Kind(const QObject& fenster, const QString& name)
{
    if (T* k = fenster.findChild<T*>(name))
        return k;
    const QString wo =
        fenster.objectName().isEmpty() ? QString::fromLatin1(fenster.metaObject()->className()) : fenster.objectName();
    throw std::logic_error("no " + std::string(T::staticMetaObject.className()) + " '" + name.toStdString() + "' in "
                           + wo.toStdString());
}

} // namespace kptest
