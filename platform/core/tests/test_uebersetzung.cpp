// Qt's own dialogs speak German once the translation is loaded.
#include "platform/core/Uebersetzung.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <gtest/gtest.h>

TEST(Uebersetzung, QtsDialogTextsAreGerman)
{
    // The system's Qt translations are installed by the setup (qt6-translations-l10n).
    ASSERT_TRUE(kp::LadeQtUebersetzung());
    EXPECT_TRUE(kp::LadeQtUebersetzung()); // a second call keeps the one translator
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Speichern unter"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    QFileDialog d;
    d.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Öffnen"));
}
