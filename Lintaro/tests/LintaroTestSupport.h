// Helpers of the cable component tests: the delivered catalogue, a component opened on it, and
// modified copies of the catalogue for the failure cases.
#pragma once

#include "Lintaro/Lintaro.h"
#include "Lintaro/modLintaro.h"
#include "interfaces/ILintaro.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListSelect.h"
#include "platform/core/RuntimeError.h"
#include "tests/Kind.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace lintarotest {

inline QString katalogOrdner()
{
    return QStringLiteral(KP_PROGRAM_DIR "/Datenbank");
}

inline QString skizzenOrdner()
{
    return QStringLiteral(KP_PROGRAM_DIR "/Skizzen");
}

// A component on the delivered catalogue (country "D"); closes the catalogue when it goes.
class Komponente {
public:
    explicit Komponente(const QString& ordner = katalogOrdner())
        : obj(CreateLintaro()), l(kp::query<ILintaro>(obj))
    {
        EXPECT_TRUE(l->OpenDatabase(ordner)) << ordner.toStdString();
    }
    ~Komponente() { l->CloseDatabase(); }
    ILintaro* operator->() const { return l.get(); }

    std::shared_ptr<kp::IObject> obj;
    std::shared_ptr<ILintaro> l;
};

// A copy of the delivered catalogue in `dir`, changed by `sql` (run read-write).
inline QString geaenderterKatalog(const kptest::TempDir& dir, const QString& sql)
{
    const QString ziel = dir.file(QStringLiteral("ZkKabel.mdb"));
    QFile::remove(ziel);
    EXPECT_TRUE(QFile::copy(katalogOrdner() + QStringLiteral("/ZkKabel.mdb"), ziel));
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
    auto cnn = std::make_shared<kp::ado::Connection>();
    cnn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ziel
              + QStringLiteral(";Mode=ReadWrite|Share Deny None;"));
    if (!sql.isEmpty())
        cnn->Execute(sql);
    cnn->Close();
    return dir.path();
}

// Controls of a dialog by name.
using kptest::grid;
using kptest::knopf;
using kptest::label;
using kptest::liste;
using kptest::wahl;

// Option button `index` of an indexed control such as optT(3).
inline QRadioButton* option(const QWidget& d, const char* name, int index)
{
    return kptest::Kind<QRadioButton>(d, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
}

inline long fehlerVon(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kp::RuntimeError& e) {
        return e.Number;
    }
    return 0;
}

} // namespace lintarotest
