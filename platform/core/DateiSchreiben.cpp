// Whole-or-nothing file writes over QSaveFile, a rename inside an opened folder or an in-place rewrite in
// one write (see DateiSchreiben.h).
#include "platform/core/DateiSchreiben.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kp {

namespace {

QString ursache(int fehlerNr)
{
    switch (fehlerNr) {
    case 0: return {};
    case ENOSPC: return QStringLiteral("der Datenträger ist voll");
    case EDQUOT: return QStringLiteral("das Speicherkontingent ist erschöpft");
    case EFBIG: return QStringLiteral("die Datei wird größer, als das System erlaubt");
    case EACCES:
    case EPERM: return QStringLiteral("keine Schreibberechtigung");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("das Verzeichnis existiert nicht");
    case EISDIR: return QStringLiteral("unter diesem Namen steht ein Verzeichnis");
    case ENAMETOOLONG: return QStringLiteral("der Name ist zu lang");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    default: return QStringLiteral("Systemfehler %1").arg(fehlerNr);
    }
}

bool meldet(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

bool scheitert(QSaveFile& f, int fehlerNr, QString* fehler)
{
    f.cancelWriting();
    return meldet(fehler, SchreibfehlerText(f.fileName(), fehlerNr));
}

// A file descriptor closed with its owner.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& o) noexcept
    {
        std::swap(m_fd, o.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    // Closes now; the errno of a failed close (0 when it succeeded).
    int schliesse()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

// Writes all bytes from `offset` on (-1: at the current position); the errno of a failure, else 0.
int schreibeAlles(int fd, const QByteArray& daten, off_t offset = -1)
{
    const char* p = daten.constData();
    size_t rest = size_t(daten.size());
    while (rest > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, p, rest) : ::pwrite(fd, p, rest, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        p += n;
        rest -= size_t(n);
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

// The whole content of an open file.
bool liesAlles(int fd, off_t laenge, QByteArray& daten)
{
    daten.resize(qsizetype(laenge));
    off_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n = ::pread(fd, daten.data() + gelesen, size_t(laenge - gelesen), gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        gelesen += n;
    }
    return true;
}

std::function<void(const QString&)>& vorOrtBeobachter()
{
    static std::function<void(const QString&)> b;
    return b;
}

void beobachte(const QString& pfad)
{
    if (const auto& b = vorOrtBeobachter())
        b(pfad);
}

// The old content back after a failed write; the process lives on, so two steps are safe here.
void stelleHer(int fd, const QByteArray& alt)
{
    (void)schreibeAlles(fd, alt, 0);
    (void)::ftruncate(fd, off_t(alt.size()));
}

} // namespace

// The file changes in one write of the whole new content: no cut or second step comes after it, so a
// process killed at any moment leaves the old content or the new one whole. (Writing the new text and
// then cutting the old tail off leaves new text with old tail when killed between; cutting first leaves
// a short or empty file.) A longer content has its space reserved beyond the end first, which the file
// does not show; a shorter one is filled up to the old length with `fuellung`, a byte its readers pass
// over. Without one (pictures, print files) the shorter content is written and the old tail cut off after
// it, which leaves that one step between. Any failure of the write puts the old content back.
bool SchreibeDateiVorOrt(const QString& pfad, const QByteArray& daten, char fuellung, QString* fehler)
{
    Fd f(::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CLOEXEC));
    struct stat st {};
    if (f.get() < 0 || ::fstat(f.get(), &st) != 0)
        return meldet(fehler, SchreibfehlerText(pfad, errno));
    if (!S_ISREG(st.st_mode))
        return meldet(fehler, SchreibfehlerText(pfad, EISDIR));
    QByteArray alt;
    if (!liesAlles(f.get(), st.st_size, alt))
        return meldet(fehler, SchreibfehlerText(pfad, errno ? errno : EIO));
    QByteArray neu = daten;
    bool blnKuerzen = false;
    if (neu.size() < alt.size()) {
        if (fuellung != 0)
            neu.append(alt.size() - neu.size(), fuellung);
        else
            blnKuerzen = true; // no byte its readers pass over: written, then cut to its length
    }
    beobachte(pfad);
    if (neu.size() > alt.size()) {
        rlimit grenze{};
        if (::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY
            && rlim_t(neu.size()) > grenze.rlim_cur)
            return meldet(fehler, SchreibfehlerText(pfad, EFBIG));
        // A file system without such a reservation is written without it: a full disk then fails the
        // write, and the old content goes back.
        if (::fallocate(f.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(neu.size())) != 0 && errno != EOPNOTSUPP
            && errno != ENOSYS) {
            const int e = errno;
            (void)::ftruncate(f.get(), st.st_size); // gives back what was reserved beyond the end
            return meldet(fehler, SchreibfehlerText(pfad, e));
        }
        beobachte(pfad);
    }
    int e = schreibeAlles(f.get(), neu, 0);
    if (e == 0) {
        beobachte(pfad);
        if (blnKuerzen && ::ftruncate(f.get(), off_t(neu.size())) != 0)
            e = errno;
        else if (::fsync(f.get()) != 0)
            e = errno;
    }
    if (e != 0) {
        stelleHer(f.get(), alt);
        return meldet(fehler, SchreibfehlerText(pfad, e));
    }
    if (const int z = f.schliesse(); z != 0)
        return meldet(fehler, SchreibfehlerText(pfad, z));
    beobachte(pfad);
    return true;
}

void SetzeVorOrtBeobachter(std::function<void(const QString&)> beobachter)
{
    vorOrtBeobachter() = std::move(beobachter);
}

namespace {

// Where an open file or folder really lies (every link resolved); empty when the system cannot say.
QString echterOrt(int fd)
{
    char puffer[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), puffer, sizeof puffer);
    if (n <= 0 || size_t(n) >= sizeof puffer)
        return {};
    return QFile::decodeName(QByteArray(puffer, n));
}

bool liegtUnter(const QString& ort, const QString& basisOrt)
{
    if (ort.isEmpty() || basisOrt.isEmpty())
        return false;
    return ort == basisOrt
           || ort.startsWith(basisOrt.endsWith(QLatin1Char('/')) ? basisOrt : basisOrt + QLatin1Char('/'));
}

QString ordnerText(const QString& ordner, int fehlerNr)
{
    const QString grund = ursache(fehlerNr);
    QString text =
        QStringLiteral("Das Verzeichnis „%1“ kann nicht angelegt werden").arg(QDir::toNativeSeparators(ordner));
    if (!grund.isEmpty())
        text += QStringLiteral(": ") + grund;
    return text + QLatin1Char('.');
}

bool bildDaten(const QImage& bild, const char* format, const QString& pfad, QByteArray& daten, QString* fehler)
{
    QBuffer puffer(&daten);
    if (bild.isNull() || !puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, format))
        return meldet(fehler, QStringLiteral("Das Bild für die Datei „%1“ kann nicht erzeugt werden.")
                                  .arg(QDir::toNativeSeparators(pfad)));
    return true;
}

} // namespace

QString SchreibfehlerText(const QString& pfad, int fehlerNr)
{
    const QString grund = ursache(fehlerNr);
    QString text = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden").arg(QDir::toNativeSeparators(pfad));
    if (!grund.isEmpty())
        text += QStringLiteral(": ") + grund;
    return text + QLatin1Char('.');
}

QString AusserhalbText(const QString& pfad, const QString& ordner)
{
    QString o = QDir::toNativeSeparators(ordner);
    if (o.endsWith(QLatin1Char('/')) && o.size() > 1)
        o.chop(1);
    return QStringLiteral("„%1“ liegt außerhalb des Verzeichnisses „%2“: es wurde nichts geschrieben.")
        .arg(QDir::toNativeSeparators(pfad), o);
}

bool SpeichereGanz(QSaveFile& f, QString* fehler)
{
    errno = 0;
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
        return scheitert(f, errno, fehler);
    errno = 0;
    if (!f.flush())
        return scheitert(f, errno, fehler);
    errno = 0;
    if (!f.commit())
        return scheitert(f, errno, fehler);
    return true;
}

bool SchreibeDateiGanz(const QString& pfad, const QByteArray& daten, QString* fehler, char fuellung)
{
    QSaveFile f(pfad);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int e = errno;
        // No temporary beside it, but the file itself may be written (a folder shared read-only).
        const QByteArray name = QFile::encodeName(pfad);
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(name.constData(), W_OK) == 0)
            return SchreibeDateiVorOrt(pfad, daten, fuellung, fehler);
        return scheitert(f, e, fehler);
    }
    errno = 0;
    if (f.write(daten) != daten.size())
        return scheitert(f, errno, fehler);
    return SpeichereGanz(f, fehler);
}

bool SpeichereBildGanz(const QImage& bild, const QString& pfad, const char* format, QString* fehler)
{
    QByteArray daten;
    return bildDaten(bild, format, pfad, daten, fehler) && SchreibeDateiGanz(pfad, daten, fehler);
}

bool SchreibeDateiUnter(const QString& basis, const QString& relativ, const QByteArray& daten, QString* fehler)
{
    const QString ziel = QDir::cleanPath(basis + QLatin1Char('/') + relativ);
    QStringList teile = relativ.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& t : teile)
        if (t == QLatin1String(".") || t == QLatin1String(".."))
            return meldet(fehler, AusserhalbText(ziel, basis));
    if (teile.isEmpty())
        return meldet(fehler, SchreibfehlerText(ziel, EISDIR));
    const QString name = teile.takeLast();

    Fd ordner(::open(QFile::encodeName(basis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordner.get() < 0)
        return meldet(fehler, SchreibfehlerText(ziel, errno));
    const QString basisOrt = echterOrt(ordner.get());
    QString weg = QDir::cleanPath(basis);
    for (const QString& t : teile) {
        weg += QLatin1Char('/') + t;
        const QByteArray n = QFile::encodeName(t);
        if (::mkdirat(ordner.get(), n.constData(), 0777) != 0 && errno != EEXIST)
            return meldet(fehler, ordnerText(weg, errno));
        Fd unter(::openat(ordner.get(), n.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (unter.get() < 0)
            return meldet(fehler, ordnerText(weg, errno));
        // A link on the way may lead anywhere: only where the opened folder really is counts.
        if (!liegtUnter(echterOrt(unter.get()), basisOrt))
            return meldet(fehler, AusserhalbText(ziel, basis));
        ordner = std::move(unter);
    }

    const QByteArray endName = QFile::encodeName(name);
    QByteArray temp;
    Fd datei;
    for (int versuch = 0; versuch < 100 && datei.get() < 0; ++versuch) {
        static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        temp = "." + endName + ".";
        for (int i = 0; i < 6; ++i)
            temp += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen - 1))];
        datei =
            Fd(::openat(ordner.get(), temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (datei.get() < 0 && errno != EEXIST)
            break;
    }
    if (datei.get() < 0)
        return meldet(fehler, SchreibfehlerText(ziel, errno));
    // The file replaced keeps its permissions.
    struct stat st {};
    if (::fstatat(ordner.get(), endName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(datei.get(), st.st_mode & 07777);
    int e = schreibeAlles(datei.get(), daten);
    if (e == 0 && ::fsync(datei.get()) != 0)
        e = errno;
    if (const int z = datei.schliesse(); e == 0)
        e = z;
    if (e == 0 && ::renameat(ordner.get(), temp.constData(), ordner.get(), endName.constData()) != 0)
        e = errno;
    if (e != 0) {
        ::unlinkat(ordner.get(), temp.constData(), 0);
        return meldet(fehler, SchreibfehlerText(ziel, e));
    }
    return true;
}

bool SpeichereBildUnter(const QImage& bild, const QString& basis, const QString& relativ, const char* format,
                        QString* fehler)
{
    QByteArray daten;
    return bildDaten(bild, format, QDir::cleanPath(basis + QLatin1Char('/') + relativ), daten, fehler)
           && SchreibeDateiUnter(basis, relativ, daten, fehler);
}

bool HaengeAnDatei(const QString& pfad, const QByteArray& daten, QString* fehler)
{
    Fd f(::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (f.get() < 0)
        return meldet(fehler, SchreibfehlerText(pfad, errno));
    // Another writer's entry must not come between the length read and the append.
    (void)::flock(f.get(), LOCK_EX);
    struct stat st {};
    if (::fstat(f.get(), &st) != 0)
        return meldet(fehler, SchreibfehlerText(pfad, errno));
    int e = schreibeAlles(f.get(), daten);
    if (e != 0)
        (void)::ftruncate(f.get(), st.st_size);
    if (const int z = f.schliesse(); e == 0)
        e = z;
    return e == 0 || meldet(fehler, SchreibfehlerText(pfad, e));
}

} // namespace kp
