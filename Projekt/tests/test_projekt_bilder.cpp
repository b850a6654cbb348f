// Renders the three dialogs with a few records and checks what they show; the pictures go to KP_PNG_DIR
// when it names a folder, for a look by eye.
#include "Projekt/frmLaden.h"
#include "Projekt/frmOrganisation.h"
#include "Projekt/frmSpeichern.h"
#include "ProjektFixture.h"
#include "platform/controls/Grid.h"
#include "tests/BildAblage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kptest;

namespace {

// The picture of a dialog with a project grid: its size, not blank, and text in each record's row where
// the row after the last record holds only the grid's lines.
void pruefeBild(QWidget& dlg, kp::Grid* grid, int datensaetze, const QString& name)
{
    const QImage bild = dlg.grab().toImage();
    EXPECT_TRUE(ZeigtEtwas(bild, dlg.size())) << name.toStdString();
    BildAblegen(bild, name);
    if (!grid)
        return;
    ASSERT_GE(grid->Rows(), grid->FixedRows() + datensaetze) << name.toStdString();
    const QPoint ecke = grid->mapTo(&dlg, QPoint(0, 0));
    int y = ecke.y();
    for (int r = 0; r < grid->FixedRows(); ++r)
        y += grid->RowHeight(r) / 15;
    const int h = grid->RowHeight(grid->FixedRows()) / 15;
    const auto zeile = [&](int i) { return QRect(ecke.x() + 2, y + i * h + 2, grid->width() - 20, h - 4); };
    const int leer = Tinte(bild, zeile(datensaetze));
    for (int i = 0; i < datensaetze; ++i)
        EXPECT_GT(Tinte(bild, zeile(i)), leer + 20) << name.toStdString() << " row " << i;
}

} // namespace

TEST_F(ProjektTest, RendersTheDialogs)
{
    addProjekt("SPGFALL", "Wohnhaus Lindenstraße 4", "2025-03-01 10:00:00", false, "Neubau, 3 Wohnungen", "M. Krüger");
    addProjekt("SPGFALL", "Werkhalle Nord", "2025-06-30 17:45:00", true, "Erweiterung Maschinenpark", "S. Öztürk");
    addProjekt("SPGFALL", "Büro EG", "2024-11-12 08:30:00", true, "", "M. Krüger");
    addProjekt("ZAEHLER", "Zählerschrank", "2025-01-01 00:00:00", false, "", "A. Weiß");
    open();

    frmSpeichern s;
    blnAktGewerbebau = true;
    s.Init("SPGFALL", 1, cnn);
    s.show();
    pruefeBild(s, nullptr, 0, "frmSpeichern");

    frmLaden l;
    l.Init("SPGFALL", cnn);
    l.show();
    pruefeBild(l, liste(l), 3, "frmLaden");

    frmOrganisation o;
    o.Init("SPGFALL", cnn);
    o.show();
    pruefeBild(o, liste(o), 3, "frmOrganisation");
}
