// Pasting into a text field the way a user does: select everything, then paste from the clipboard.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>

namespace kptest {

inline void Einfuegen(QLineEdit* feld, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    feld->selectAll();
    feld->paste();
}

} // namespace kptest
