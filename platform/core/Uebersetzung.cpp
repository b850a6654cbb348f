// Qt's German translation, loaded once for the application.
#include "platform/core/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kp {

bool LadeQtUebersetzung()
{
    static QTranslator* uebersetzer = nullptr;
    if (uebersetzer)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    uebersetzer = t;
    return true;
}

} // namespace kp
