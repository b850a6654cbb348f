// Helpers shared by the tests: temporary folders and files, and QString printing for GoogleTest.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kptest {

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Writes raw bytes into a file of the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// Reads a whole file (empty when missing).
QByteArray readAll(const QString& path);

// The folder the environment variable names, else `sonst`; made when missing. For files a test always
// writes and a person may want to keep.
QString AusgabeOrdner(const char* variable, const QString& sonst);

// The number of the run-time error f raises; 0 when it raises none.
long errorNumber(const std::function<void()>& f);

// What a child process of MitDateiGrenze answered.
struct KindErgebnis {
    bool beendet = false; // the child ran to its end
    bool ok = false;      // what `schreibe` returned
    QString text;         // what `schreibe` put into its text
};

// Runs `schreibe` in a child process whose files may grow to `grenze` bytes at most (a full disk in small:
// a longer write fails with EFBIG, SIGXFSZ ignored). The answer comes back through a pipe.
KindErgebnis MitDateiGrenze(long grenze, const std::function<bool(QString&)>& schreibe);

// As MitDateiGrenze, but in this process, the limit lowered for `schreibe` only: for work a forked child
// cannot do (Qt's thread pool, which converts large images, does not survive a fork).
KindErgebnis MitDateiGrenzeHier(long grenze, const std::function<bool(QString&)>& schreibe);

} // namespace kptest
