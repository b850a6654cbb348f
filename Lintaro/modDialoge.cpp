// Helpers of the cable component's dialogs (see modDialoge.h).
#include "Lintaro/modDialoge.h"

#include "Lintaro/modLintaro.h"
#include "platform/controls/Grid.h"
#include "platform/core/Befehl.h"
#include "platform/core/VbNum.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace lintarodlg {

void TastenVorschau(QWidget* fenster, QObject* filter)
{
    for (QWidget* w : fenster->findChildren<QWidget*>())
        w->installEventFilter(filter);
}

int32_t TextZuZahl(const QString& text)
{
    bool ok = false;
    const double d = kp::SicherCDblProgrammtext(text, &ok);
    if (!ok)
        return 0;
    if (!(d > -2147483648.5 && d < 2147483647.5))
        return 0;
    return kp::CLng(d);
}

int32_t ItemData(const QComboBox* cmb, int index)
{
    if (!cmb || index < 0 || index >= cmb->count())
        return -1;
    return cmb->itemData(index).toInt();
}

void Handler(int& tiefe, const QString& formular, const char* proc, const std::function<void()>& f)
{
    if (tiefe > 0) {
        f();
        return;
    }
    const Tiefe t(tiefe);
    kp::Befehl(nullptr, formular, QString::fromLatin1(proc), f);
}

void ZeileZeigen(kp::Grid* grd)
{
    const int r = grd->Row();
    if (r < grd->FixedRows() || r >= grd->Rows())
        return;
    grd->table()->verticalScrollBar()->setValue(0);
    grd->ShowCell(r, std::max(0, grd->Col()));
}

bool KatalogOffen()
{
    const kp::ado::ConnectionPtr& cnn = Lintaro_State().cnnKabel;
    return cnn && cnn->isOpen();
}

} // namespace lintarodlg
