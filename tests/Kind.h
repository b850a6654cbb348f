// Controls of a window by their object names, for tests that drive dialogs whose controls are private.
#pragma once

#include "platform/controls/Grid.h"
#include "platform/controls/ListSelect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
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

// The kinds of control the dialog tests reach most; `wahl` is the code selection (ListSelect) of a list.
inline QComboBox* liste(const QObject& f, const char* name)
{
    return Kind<QComboBox>(f, name);
}

inline kp::ListSelect* wahl(const QObject& f, const char* name)
{
    return Kind<kp::ListSelect>(f, name);
}

inline kp::Grid* grid(const QObject& f, const char* name)
{
    return Kind<kp::Grid>(f, name);
}

inline QLabel* label(const QObject& f, const char* name)
{
    return Kind<QLabel>(f, name);
}

inline QPushButton* knopf(const QObject& f, const char* name)
{
    return Kind<QPushButton>(f, name);
}

inline QGroupBox* gruppe(const QObject& f, const char* name)
{
    return Kind<QGroupBox>(f, name);
}

} // namespace kptest
