// The common file dialog: open or save form, start folder, filter, proposed file name. A cancel is told
// apart from a chosen file. It adds no overwrite prompt and no default suffix of its own (callers that want
// them do it themselves). Tests install an answerer, as for message boxes, so that nothing waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kp {

struct DateiDialogAufruf {
    bool blnSpeichern = false; // save form; else open form
    QString strTitel;
    QString strStartordner;
    // The filter in the form "Beschreibung (*.ext)|*.ext|..." (pairs of description and pattern).
    QString strFilter;
    QString strDateiname; // proposed name (may be empty)
};

// The chosen full path, or nothing when the user cancelled.
std::optional<QString> DateiDialog(const DateiDialogAufruf& aufruf, QWidget* parent = nullptr);

// The "Beschreibung (*.ext)|*.ext" filter text in Qt's name filter form ("Beschreibung (*.ext)").
QStringList DateiFilterAlsQt(const QString& strFilter);

using DateiDialogAnswerer = std::function<std::optional<QString>(const DateiDialogAufruf&)>;
void setDateiDialogAnswerer(DateiDialogAnswerer answerer);

// For tests: records every call and answers from a queue (an empty optional is a cancel; an empty queue
// cancels); the answerer before it comes back when it goes out of scope.
class DateiDialogRecorder {
public:
    DateiDialogRecorder();
    ~DateiDialogRecorder();
    DateiDialogRecorder(const DateiDialogRecorder&) = delete;
    DateiDialogRecorder& operator=(const DateiDialogRecorder&) = delete;

    void queue(std::optional<QString> antwort) { m_antworten.push_back(std::move(antwort)); }
    const std::vector<DateiDialogAufruf>& calls() const { return m_calls; }

private:
    std::vector<DateiDialogAufruf> m_calls;
    std::vector<std::optional<QString>> m_antworten;
    DateiDialogAnswerer m_vorher;
};

// For tests: answers every file dialog with `answerer` for its lifetime; the answerer before it comes back
// when it goes out of scope.
class DateiDialogTreiber {
public:
    explicit DateiDialogTreiber(DateiDialogAnswerer answerer);
    ~DateiDialogTreiber();
    DateiDialogTreiber(const DateiDialogTreiber&) = delete;
    DateiDialogTreiber& operator=(const DateiDialogTreiber&) = delete;

private:
    DateiDialogAnswerer m_vorher;
};

} // namespace kp
