// The export of the page bitmaps into a word-processor document. No word processor is driven: the document
// is written as Office Open XML from a template (".dotx"/".docx"): the template's parts are copied, its
// main part becomes a document, and per page a title, the page picture (PNG at text width) and a caption
// are appended before the body's section properties. The finished document is saved under the export
// folder as "<plan name>.docx" (never over an existing file) and handed to the desktop's application.
// Progress and failures are one-line texts for the page selection window's message label.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// One page of the export list: title, bitmap file, caption.
struct WordBild {
    QString strTitel;
    QString strDatei;
    QString strUnterschrift;
};

struct WordExportAuftrag {
    QString strVorlage;       // the chosen template
    QString strLeereVorlage;  // the program's empty template, written where a missing one was asked for
    QString strZielOrdner;    // where the document is saved
    QString strPlanName;      // its file name
    std::vector<WordBild> bilder;
    // The message label: text, red when bFehler.
    std::function<void(const QString& sMeldung, bool bFehler)> meldung;
    // Lets waiting window messages run and answers the abort flag.
    std::function<bool()> abbruch;
    // Opens the finished document; false when nothing opens it.
    std::function<bool(const QString& datei)> oeffnen;
};

class KP_SPGFALL_TEST_EXPORT WordExport {
public:
    explicit WordExport(WordExportAuftrag auftrag);
    ~WordExport();

    // The whole export; true when every picture was inserted and the document was saved.
    bool StartWinWord();
    // The saved document (empty until then).
    QString Dokument() const { return m_dokument; }

    void Meldung(const QString& sMeldung, bool bFehler = false);
    bool CheckAbort();
    static bool FileExists(const QString& dateiname);

    // The desktop's opener, used when the job brings none.
    static bool OeffneMitDesktop(const QString& datei);

private:
    struct Paket;
    bool OeffneDokument();
    bool NeuesDokument(const QString& sDatei);
    bool NeueVorlage();
    bool DokumentSaveAs(const QString& sName, const QByteArray& daten);
    bool FuegeBilderEin();
    bool FuegeBildEin(const WordBild& b, int nr);
    bool SpeichereDokument();
    QString freierName() const;

    WordExportAuftrag m_a;
    std::unique_ptr<Paket> m_paket;
    QString m_dokument;
    bool m_fehlerGemeldet = false;
};
