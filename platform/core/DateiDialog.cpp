// The common file dialog over QFileDialog, with the answerer hook for tests.
#include "platform/core/DateiDialog.h"

#include <QDir>
#include <QFileDialog>

namespace kp {

namespace {
DateiDialogAnswerer g_answerer;
} // namespace

QStringList DateiFilterAlsQt(const QString& strFilter)
{
    QStringList out;
    const QStringList teile = strFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        QString muster = teile[i + 1].trimmed();
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses; keep the description and give it the pattern.
        out << (beschreibung.contains(QLatin1Char('(')) ? beschreibung.left(beschreibung.indexOf(QLatin1Char('('))).trimmed()
                                                          : beschreibung)
                   + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    if (teile.size() == 1 && !teile[0].isEmpty())
        out << teile[0];
    return out;
}

std::optional<QString> DateiDialog(const DateiDialogAufruf& a, QWidget* parent)
{
    if (g_answerer)
        return g_answerer(a);
    QFileDialog dlg(parent, a.strTitel, a.strStartordner);
    dlg.setAcceptMode(a.blnSpeichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(a.blnSpeichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask about overwriting themselves and take the name as typed.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setDefaultSuffix(QString());
    // German labels without a translation package of Qt's own.
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dlg.setLabelText(QFileDialog::Accept, a.blnSpeichern ? QStringLiteral("&Speichern") : QStringLiteral("Ö&ffnen"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    const QStringList filter = DateiFilterAlsQt(a.strFilter);
    if (!filter.isEmpty())
        dlg.setNameFilters(filter);
    if (!a.strDateiname.isEmpty())
        dlg.selectFile(a.strDateiname);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().first());
}

void setDateiDialogAnswerer(DateiDialogAnswerer answerer)
{
    g_answerer = std::move(answerer);
}

DateiDialogRecorder::DateiDialogRecorder() : m_vorher(g_answerer)
{
    setDateiDialogAnswerer([this](const DateiDialogAufruf& a) -> std::optional<QString> {
        m_calls.push_back(a);
        if (m_antworten.empty())
            return std::nullopt;
        // Taken apart: GCC 12 at -O2 takes a copied optional<QString> for maybe uninitialised.
        const bool gewaehlt = m_antworten.front().has_value();
        const QString datei = m_antworten.front().value_or(QString());
        m_antworten.erase(m_antworten.begin());
        return gewaehlt ? std::optional<QString>(datei) : std::nullopt;
    });
}

DateiDialogRecorder::~DateiDialogRecorder()
{
    setDateiDialogAnswerer(m_vorher);
}

DateiDialogTreiber::DateiDialogTreiber(DateiDialogAnswerer answerer) : m_vorher(g_answerer)
{
    setDateiDialogAnswerer(std::move(answerer));
}

DateiDialogTreiber::~DateiDialogTreiber()
{
    setDateiDialogAnswerer(m_vorher);
}

} // namespace kp
