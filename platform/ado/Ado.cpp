// Connections, recordsets and commands over SQLite 3: opening a database file from a connection text,
// running SQL with bound parameters, transactions, and materialised recordsets that write their
// changes back to their single source table by rowid.
#include "platform/ado/Ado.h"

#include "platform/core/VbNum.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>

#include <sqlite3.h>

namespace kp::ado {

namespace {

// Source name given to every error raised in this file, so an error trap can tell database errors
// from those of other libraries.
const QString kSource = QStringLiteral("SQLite");

// Raised when a read, move or write needs a current row but the position is before the first row
// or after the last.
QString noCurrentRecord() { return QStringLiteral("Kein aktueller Datensatz."); }
QString objectClosed() { return QStringLiteral("Der Vorgang ist bei einem geschlossenen Objekt nicht zulässig."); }
QString objectOpen() { return QStringLiteral("Der Vorgang ist bei einem geöffneten Objekt nicht zulässig."); }

// Every error here goes out as err::DbError under the source "SQLite"; being noreturn, a call can
// stand where a function would otherwise need a return value.
[[noreturn]] void fail(const QString& description)
{
    raise(err::DbError, kSource, description);
}

// The OLE DB number of SQLite's last error: statement errors and value or constraint errors get their
// own numbers, everything else (a missing table, I/O, locks) the unspecified database error.
long dbErrorNumber(sqlite3* db)
{
    // sqlite3_errcode gives the primary code here, because Open switches extended result codes off
    // on every connection it opens.
    const int rc = sqlite3_errcode(db);
    if (rc == SQLITE_CONSTRAINT || rc == SQLITE_MISMATCH || rc == SQLITE_TOOBIG || rc == SQLITE_RANGE)
        return errWert;
    if (rc == SQLITE_ERROR) {
        const QByteArray msg(sqlite3_errmsg(db));
        // A file that lacks a table or view keeps the general database number, like other file
        // problems, instead of the statement number.
        if (msg.startsWith("no such table") || msg.startsWith("no such view"))
            return err::DbError;
        return errAnweisung;
    }
    return err::DbError;
}

// The file a connection works on, as the user named it where we know it.
QString fileOf(sqlite3* db)
{
    // The name SQLite holds for the main database; null or empty (a temporary or in-memory
    // database) gives an empty text.
    const char* f = sqlite3_db_filename(db, "main");
    return f && *f ? QDir::toNativeSeparators(QString::fromUtf8(f)) : QString();
}

// Declared ahead because failDb, just below, needs it before its definition.
bool keinPlatz(sqlite3* db);

[[noreturn]] void failDb(sqlite3* db)
{
    // The number comes from dbErrorNumber and the text from datenbankFehlertext. NativeError
    // carries SQLITE_FULL whenever keinPlatz finds a full disk, so hindernis() reports
    // DatentraegerVoll even though SQLite gave an I/O error.
    RuntimeError e(dbErrorNumber(db), kSource, datenbankFehlertext(db, fileOf(db)));
    e.NativeError = keinPlatz(db) ? SQLITE_FULL : sqlite3_extended_errcode(db);
    throw e;
}

// SQLite calls only a write that found the disk full SQLITE_FULL; a write refused at the file's size limit
// (EFBIG), or a full disk met while growing a side file, comes as an I/O error with the system's number.
bool keinPlatz(sqlite3* db)
{
    // Masking with 0xff keeps the primary code, so every extended I/O code passes this test.
    if ((sqlite3_errcode(db) & 0xff) != SQLITE_IOERR)
        return false;
    const auto voll = [](int e) { return e == ENOSPC || e == EFBIG; };
    if (voll(sqlite3_system_errno(db)))
        return true;
    // A write that fails at the commit leaves its number with the file only.
    int dateiFehler = 0;
    // Only a failed write to the main file is asked: SQLITE_FCNTL_LAST_ERRNO hands back the system
    // error number that file recorded last.
    return sqlite3_extended_errcode(db) == SQLITE_IOERR_WRITE
           && sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &dateiFehler) == SQLITE_OK && voll(dateiFehler);
}

// Short: a save that finds another program using the file tells the user so instead of hanging.
constexpr int kBusyWaitMs = 1000;

// The time bound of one statement. Every statement starts its clock at its first step; SQLite asks the
// progress handler every few thousand instructions whether to go on. One thread runs one statement at a
// time (a recordset is read whole before the next statement starts), so one clock per thread serves
// every connection.
std::atomic<long long> g_grenzeMs{kAnweisungsgrenzeMs};
// Start time of the statement running on this thread. The bound itself, g_grenzeMs, is shared by
// every thread and read on every handler call.
thread_local std::chrono::steady_clock::time_point t_anweisungsBeginn;
// The handler runs once per this many virtual machine steps; between two calls a statement runs on
// unchecked.
constexpr int kFortschrittsSchritte = 1000;

void starteAnweisung()
{
    // Called before the first step of a statement and before every exec, never during the rows of
    // one statement.
    t_anweisungsBeginn = std::chrono::steady_clock::now();
}

int fortschritt(void*)
{
    // A nonzero answer makes SQLite stop the statement with SQLITE_INTERRUPT, which
    // datenbankFehlertext turns into the message naming the time bound.
    const auto dauer = std::chrono::steady_clock::now() - t_anweisungsBeginn;
    return dauer > std::chrono::milliseconds(g_grenzeMs.load(std::memory_order_relaxed)) ? 1 : 0;
}

// sqlite3_step, starting the statement's clock on its first step.
int schritt(sqlite3_stmt* s)
{
    // sqlite3_stmt_busy is false before the first step and after the statement finished or was
    // reset. The clock therefore runs over the whole read: filling a recordset of many rows counts
    // as one statement against the bound.
    if (!sqlite3_stmt_busy(s))
        starteAnweisung();
    return sqlite3_step(s);
}

// sqlite3_exec of a fixed text with its own clock.
int exec(sqlite3* db, const char* sql)
{
    // Each exec gets a fresh clock, so a BEGIN or COMMIT never inherits the time of the statement
    // before it.
    starteAnweisung();
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Finalises a statement whatever way the scope is left.
struct StmtGuard {
    // Finalising a null statement is a no-op in SQLite, so a guard whose prepare yielded nothing
    // needs no special case. Copying is deleted so one statement is never finalised twice.
    sqlite3_stmt* s = nullptr;
    StmtGuard() = default;
    StmtGuard(const StmtGuard&) = delete;
    StmtGuard& operator=(const StmtGuard&) = delete;
    ~StmtGuard() { sqlite3_finalize(s); }
};

QString quoteIdent(const QString& name)
{
    // Identifiers are put in double quotes with inner quotes doubled: a"b becomes "a""b". Table
    // and column names from the file can then never end the identifier early.
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString textOf(const unsigned char* p, int bytes)
{
    // A null pointer, as SQLite gives for NULL, becomes a null QString. The byte count is used
    // instead of the terminating zero, so text holding zero bytes comes through whole.
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), bytes) : QString();
}

QVariant columnValue(sqlite3_stmt* s, int i)
{
    // The QVariant type follows the storage class of this row's value, not the column's declared
    // type. The same column can give qlonglong in one row and QString in the next.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        const unsigned char* p = sqlite3_column_text(s, i);
        return QVariant(textOf(p, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(s, i);
        // A zero-length blob may come with a null pointer; QByteArray of a null pointer and length
        // 0 is an empty array.
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, i)));
    }
    // SQLITE_NULL gives an invalid QVariant, which kindOf reads back as Null.
    default: return QVariant();
    }
}

// Dates go in as ISO-8601 text in SQLite's own form, so that they sort and compare with datetime().
QString variantText(const QVariant& v)
{
    // These formats are the ones SQLite's date functions produce, so stored dates compare as text
    // with datetime() results. Every other type goes through QVariant::toString.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return v.toString();
    }
}

enum class Kind { Null, Integer, Real, Blob, Text };

Kind kindOf(const QVariant& v)
{
    // A typed but null QVariant counts as Null too, so a null QString binds as SQL NULL and not as
    // empty text.
    if (!v.isValid() || v.isNull())
        return Kind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Bool is grouped with the integers, and integerOf gives it the value -1 or 0.
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::QByteArray:
        return Kind::Blob;
    // QString, QDate, QTime, QDateTime and every type not listed become text through variantText.
    default:
        return Kind::Text;
    }
}

// Booleans are stored as 16-bit integers with True = -1.
qint64 integerOf(const QVariant& v)
{
    // For example, true is stored as -1 and false as 0; every other integer type passes through
    // toLongLong.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toLongLong();
}

void bindValue(sqlite3* db, sqlite3_stmt* s, int i, const QVariant& v)
{
    // Shared by the statement parameters of Execute, Recordset::Open and the recordset writes;
    // each bind result is checked once at the end.
    int rc = SQLITE_OK;
    switch (kindOf(v)) {
    case Kind::Null: rc = sqlite3_bind_null(s, i); break;
    case Kind::Integer: rc = sqlite3_bind_int64(s, i, integerOf(v)); break;
    case Kind::Real:
        // SQLite would keep NaN as Null, which comes back as 0.
        if (!std::isfinite(v.toDouble()))
            raise(err::InvalidCall, kSource,
                  QStringLiteral("Der Wert des Parameters %1 ist keine endliche Zahl und wird nicht gespeichert.").arg(i));
        rc = sqlite3_bind_double(s, i, v.toDouble());
        break;
    case Kind::Blob: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because b and t die at the end of their
        // case.
        rc = sqlite3_bind_blob64(s, i, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case Kind::Text: {
        const QByteArray t = variantText(v).toUtf8();
        rc = sqlite3_bind_text64(s, i, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
    }
    }
    // A bind can fail, for example with SQLITE_TOOBIG for a value beyond the length limit set in
    // Open; dbErrorNumber then gives the value error number.
    if (rc != SQLITE_OK)
        failDb(db);
}

void bindAll(sqlite3* db, sqlite3_stmt* s, const std::vector<QVariant>& params)
{
    // Values are bound by position, 1 to n, so named parameters such as :x take the values in the
    // order they appear. A count mismatch is raised before anything runs: two "?" with one value
    // gives the message "2 … 1".
    const int expected = sqlite3_bind_parameter_count(s);
    if (expected != static_cast<int>(params.size()))
        fail(QStringLiteral("Die Anweisung erwartet %1 Parameter, übergeben wurden %2.")
                 .arg(expected)
                 .arg(params.size()));
    for (int i = 0; i < expected; ++i)
        bindValue(db, s, i + 1, params[static_cast<size_t>(i)]);
}

// Mirrors bindValue for the results of Param and ParamLand, including -1 for true. Unlike
// bindValue, it does not refuse non-finite numbers.
void resultValue(sqlite3_context* ctx, const QVariant& v)
{
    switch (kindOf(v)) {
    case Kind::Null: sqlite3_result_null(ctx); break;
    case Kind::Integer: sqlite3_result_int64(ctx, integerOf(v)); break;
    case Kind::Real: sqlite3_result_double(ctx, v.toDouble()); break;
    case Kind::Blob: {
        const QByteArray b = v.toByteArray();
        sqlite3_result_blob64(ctx, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case Kind::Text: {
        const QByteArray t = variantText(v).toUtf8();
        sqlite3_result_text64(ctx, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
        break;
    }
    }
}

// Param('name') and ParamLand(): values the program sets on the connection for stored queries (views).
void paramFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The user data is the Connection registered in Open. The map is read at each call, so a
    // setParameter after opening changes what the next query through a view sees.
    const auto* cnn = static_cast<const Connection*>(sqlite3_user_data(ctx));
    // ParamLand takes no argument and so reads "Land"; Param('x') reads x. parameter() lower-cases
    // the name, so case does not matter. An unset name gives NULL.
    QString name = QStringLiteral("Land");
    if (argc > 0)
        name = textOf(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    resultValue(ctx, cnn->parameter(name));
}

// Prepares the first statement of `sql`; `tail` receives the byte offset of the rest.
sqlite3_stmt* prepare(sqlite3* db, const QByteArray& sql, int offset, int* tail)
{
    sqlite3_stmt* s = nullptr;
    const char* start = sql.constData() + offset;
    const char* rest = nullptr;
    // The length counts only from the offset, and the tail comes back as an offset from the start
    // of the buffer, so a caller can go on with the next statement from there.
    if (sqlite3_prepare_v2(db, start, static_cast<int>(sql.size() - offset), &s, &rest) != SQLITE_OK)
        failDb(db);
    if (tail)
        *tail = static_cast<int>(rest - sql.constData());
    // The statement is null when the text from offset holds only blanks or comments; a text SQLite
    // cannot compile raises through failDb instead.
    return s;
}

// True when nothing but blanks, semicolons and comments follows.
bool onlyBlankRest(sqlite3* db, const QByteArray& sql, int offset)
{
    // Nothing follows, for example when the first statement ends the text.
    if (offset >= sql.size())
        return true;
    StmtGuard g;
    g.s = prepare(db, sql, offset, nullptr);
    // A following statement that compiles gives false; one that does not compile raises here,
    // before the first statement has run.
    return g.s == nullptr;
}

// Files of the program's folders are found without regard to case; a path written with "\" is tried
// with "/" as well. Answers the path unchanged when nothing matches.
QString resolvePath(const QString& path)
{
    // The exact spelling is tried first, then the same path with "/" in place of "\".
    if (QFileInfo::exists(path))
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(p))
        return p;
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path is looked up from the process's working directory.
    QString cur = p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    // Each component that does not exist as written is replaced by the first directory entry in
    // the listing that equals it without regard to case. "Datenbank\ZkKabel.mdb" can thus open
    // "datenbank/zkkabel.mdb".
    for (const QString& part : parts) {
        QDir dir(cur);
        QString next = dir.filePath(part);
        if (!QFileInfo::exists(next)) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            if (it == entries.end())
                return path;
            next = dir.filePath(*it);
        }
        cur = next;
    }
    return cur;
}

bool modeIsReadOnly(const QString& mode)
{
    // The Mode value is split at "|". Any write token ends the search at once with read-write;
    // otherwise only "read" or "1" makes it read-only. "Read|Share Deny None" is read-only, while
    // an empty or unknown mode is read-write.
    bool read = false;
    for (const QString& token : mode.split(QLatin1Char('|'))) {
        const QString t = token.trimmed().toLower();
        if (t == QLatin1String("read") || t == QLatin1String("1"))
            read = true;
        else if (t == QLatin1String("readwrite") || t == QLatin1String("write") || t == QLatin1String("3")
                 || t == QLatin1String("2"))
            return false;
    }
    return read;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Connection strings

QString connectionStringValue(const QString& connectionString, const QString& key)
{
    // Keys are trimmed and compared without regard to case; the first matching key wins, and a key
    // not present gives an empty text.
    const QString wanted = key.trimmed();
    int i = 0;
    const int n = connectionString.size();
    while (i < n) {
        const int eq = connectionString.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        // Each pair runs from the current position to its "=", so a part with no "=" left ends the
        // scan.
        const QString k = connectionString.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < n && connectionString[j].isSpace())
            ++j;
        QString value;
        // A value may be put in double or single quotes; the quote written twice stands for one.
        // Data Source="a""b.mdb" gives a"b.mdb, and anything between the closing quote and the
        // next ";" is dropped.
        if (j < n && (connectionString[j] == QLatin1Char('"') || connectionString[j] == QLatin1Char('\''))) {
            // A quote of the enclosing kind is written twice inside the value.
            const QChar quote = connectionString[j];
            int end = j + 1;
            while (end < n) {
                if (connectionString[end] == quote) {
                    if (end + 1 < n && connectionString[end + 1] == quote) {
                        value += quote;
                        end += 2;
                        continue;
                    }
                    break;
                }
                value += connectionString[end++];
            }
            const int semi = connectionString.indexOf(QLatin1Char(';'), end);
            i = semi < 0 ? n : semi + 1;
        } else {
            // An unquoted value runs to the next ";" and is trimmed: "Mode = Read ;" gives Read.
            const int semi = connectionString.indexOf(QLatin1Char(';'), eq + 1);
            const int end = semi < 0 ? n : semi;
            value = connectionString.mid(eq + 1, end - eq - 1).trimmed();
            i = end + 1;
        }
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString connectionStringQuote(const QString& value)
{
    // Chooses the quoting connectionStringValue reads back: double quotes when the value has none,
    // single quotes when it has no single quote, and otherwise double quotes with each inner one
    // doubled. a"b becomes 'a"b'.
    if (!value.contains(QLatin1Char('"')))
        return QLatin1Char('"') + value + QLatin1Char('"');
    if (!value.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    QString v = value;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

Hindernis hindernis(const RuntimeError& e)
{
    // Extended codes are masked to their primary code. failDb puts SQLITE_FULL here for every
    // full-disk case, including those SQLite reports as I/O errors.
    switch (e.NativeError & 0xff) {
    case SQLITE_FULL: return Hindernis::DatentraegerVoll;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Hindernis::DateiBenutzt;
    default: return Hindernis::Keins;
    }
}

QString datenbankFehlertext(sqlite3* db, const QString& file)
{
    // The same choice as failDb, so the text and the NativeError of one failure always agree on a
    // full disk.
    return datenbankFehlertext(keinPlatz(db) ? SQLITE_FULL : sqlite3_errcode(db), file,
                               QString::fromUtf8(sqlite3_errmsg(db)));
}

QString datenbankFehlertext(int code, const QString& file, const QString& detail)
{
    // Masking with 0xff lets every extended code share the text of its primary code.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // A program that only reads the file blocks a commit as well as one that writes it.
        return QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt. Bitte später noch "
                              "einmal versuchen.")
            .arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("Die Datei „%1“ ist schreibgeschützt: Änderungen können nicht gespeichert werden.").arg(file);
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei „%1“ ist keine Datenbank.").arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datenbank „%1“ ist beschädigt.").arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger ist voll: die Datei „%1“ kann nicht geschrieben werden.").arg(file);
    case SQLITE_IOERR:
        return QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf die Datei „%1“.").arg(file);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.").arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht für den Zugriff auf die Datei „%1“ nicht aus.").arg(file);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Der Zugriff auf die Datei „%1“ ist nicht erlaubt.").arg(file);
    case SQLITE_ABORT: return QStringLiteral("Der Zugriff auf die Datei „%1“ wurde abgebrochen.").arg(file);
    case SQLITE_INTERRUPT:
        // Only the time bound interrupts a statement.
        return QStringLiteral("Eine Anweisung auf der Datei „%1“ lief länger als %2 Sekunden und wurde abgebrochen. "
                              "So lange braucht das Programm nur für eine Datei, deren Trigger, Sichten oder Daten "
                              "nicht enden.")
            .arg(file, QLocale().toString(static_cast<double>(anweisungsgrenze().count()) / 1000.0));
    case SQLITE_TOOBIG:
        return QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.").arg(file);
    case SQLITE_MISMATCH:
        return QStringLiteral("Ein Wert passt nicht zum Datentyp seiner Spalte in der Datei „%1“.").arg(file);
    case SQLITE_SCHEMA:
        return QStringLiteral("Der Aufbau der Datei „%1“ wurde während des Zugriffs geändert.").arg(file);
    case SQLITE_NOLFS:
        return QStringLiteral("Die Datei „%1“ ist zu groß für dieses System.").arg(file);
    default:
        break;
    }
    // The statement errors a damaged or foreign file gives most often, in German; the rest (mostly
    // mistakes in a statement of the program itself) keep the database's own text behind a German line.
    struct Muster {
        const char* ausdruck;
        const char* text; // %1 the file, %2 and %3 the captured names
    };
    // Patterns are tried in order and the first match wins. Each captured name fills %2 and %3,
    // and the "main." prefix of a table name is dropped by a group that does not capture.
    static const Muster muster[] = {
        {"^no such table: (?:main\\.)?(.+)$", "In der Datei „%1“ fehlt die Tabelle „%2“."},
        {"^no such column: (.+)$", "In der Datei „%1“ fehlt die Spalte „%2“."},
        {"^table (.+) has no column named (.+)$", "In der Datei „%1“ fehlt der Tabelle „%2“ die Spalte „%3“."},
        {"^cannot modify (.+) because it is a view$",
         "„%2“ ist in der Datei „%1“ eine Sicht und keine Tabelle: sie kann nicht geändert werden."},
        {"^duplicate column name: (.+)$", "Die Spalte „%2“ gibt es in der Datei „%1“ schon."},
        {"^(?:table|index|view) (.+) already exists$", "„%2“ gibt es in der Datei „%1“ schon."},
        {"^UNIQUE constraint failed: (.+)$", "Der Wert von „%2“ kommt in der Datei „%1“ schon vor."},
        {"^NOT NULL constraint failed: (.+)$", "„%2“ darf in der Datei „%1“ nicht leer sein."},
        {"^(?:CHECK|FOREIGN KEY) constraint failed(?:: .+)?$",
         "Die Datei „%1“ lässt einen Wert nicht zu: er verletzt eine ihrer Bedingungen."},
    };
    // Only plain errors and constraint errors are matched; every other code has already been
    // answered by the switch above.
    if ((code & 0xff) == SQLITE_ERROR || (code & 0xff) == SQLITE_CONSTRAINT) {
        for (const Muster& m : muster) {
            const QRegularExpression re(QString::fromLatin1(m.ausdruck));
            const QRegularExpressionMatch treffer = re.match(detail);
            if (!treffer.hasMatch())
                continue;
            const QString t = QString::fromUtf8(m.text);
            // captureCount counts only capturing groups. "table T has no column named X" fills %2
            // and %3, while "CHECK constraint failed: c" has none and fills only the file.
            switch (re.captureCount()) {
            case 0: return t.arg(file);
            case 1: return t.arg(file, treffer.captured(1));
            default: return t.arg(file, treffer.captured(1), treffer.captured(2));
            }
        }
    }
    // Unmatched details keep SQLite's English text on a second line.
    return QStringLiteral("Datenbankfehler in der Datei „%1“:\n%2").arg(file, detail);
}

// ---------------------------------------------------------------------------------------------------------
// Connection

void setAnweisungsgrenze(std::chrono::milliseconds grenze)
{
    // Takes effect on every connection and thread at the next handler call, even for a statement
    // already running.
    g_grenzeMs.store(grenze.count(), std::memory_order_relaxed);
}

std::chrono::milliseconds anweisungsgrenze()
{
    return std::chrono::milliseconds(g_grenzeMs.load(std::memory_order_relaxed));
}

Connection::Connection() = default;

// A connection dropped inside a transaction rolls its work back, as Close does. sqlite3_close_v2
// leaves the real close until every statement is finalised.
Connection::~Connection()
{
    if (m_db) {
        if (!sqlite3_get_autocommit(m_db))
            exec(m_db, "ROLLBACK");
        sqlite3_close_v2(m_db);
    }
}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password)
{
    // The user name and password are accepted and ignored.
    Q_UNUSED(userId);
    Q_UNUSED(password);
    // An open connection must be closed first; a second Open raises instead of leaking the first
    // handle.
    if (m_db)
        fail(objectOpen());
    // An empty argument opens with the ConnectionString set before.
    if (!connectionString.isEmpty())
        ConnectionString = connectionString;
    const QString source = connectionStringValue(ConnectionString, QStringLiteral("Data Source"));
    if (source.isEmpty())
        fail(QStringLiteral("Die Verbindungszeichenfolge nennt keine Datenbank (Data Source)."));
    const bool readOnly = modeIsReadOnly(connectionStringValue(ConnectionString, QStringLiteral("Mode")));

    const QString path = resolvePath(source);
    const QFileInfo fi(path);
    // Messages name the source as it was written, not the path resolvePath found.
    if (!fi.exists())
        fail(QStringLiteral("Die Datenbank „%1“ wurde nicht gefunden.").arg(source));
    if (!fi.isFile())
        fail(QStringLiteral("„%1“ ist keine Datenbankdatei.").arg(source));
    bool wal = false;
    {
        // Checked before SQLite sees the file: an empty file would otherwise pass as an empty database.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Die Datenbank „%1“ kann nicht gelesen werden: %2").arg(source, f.errorString()));
        // The first 16 of the 20 bytes read are SQLite's header text with its closing zero. A file
        // shorter than that, or an empty one, fails the test.
        const QByteArray head = f.read(20);
        if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
            fail(datenbankFehlertext(SQLITE_NOTADB, source, {}));
        // Bytes 18/19 are 2 for a file in WAL mode.
        wal = head.size() == 20 && (head[18] == 2 || head[19] == 2);
    }

    // An absolute path never starts with "file:", so SQLite does not take it for a URI.
    const QByteArray native = QFile::encodeName(fi.absoluteFilePath());
    // Writing also needs the folder, because SQLite creates its rollback journal beside the file.
    const bool writable = fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable();
    // SQLite may hand back a handle even when opening fails; it is used for the message and then
    // closed. A connection that opens answers with primary codes and waits up to kBusyWaitMs for a
    // lock.
    auto openRaw = [&](int flags, sqlite3** out) {
        const int rc = sqlite3_open_v2(native.constData(), out, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString why = *out ? datenbankFehlertext(*out, source)
                                     : datenbankFehlertext(rc, source, QString::fromUtf8(sqlite3_errstr(rc)));
            sqlite3_close_v2(*out);
            *out = nullptr;
            fail(why);
        }
        sqlite3_extended_result_codes(*out, 0);
        sqlite3_busy_timeout(*out, kBusyWaitMs);
    };
    // Puts a file back into the rollback journal mode the program uses and lets SQLite roll back what a
    // crash left in its journal; both need write access, which a read-only opening borrows for a moment.
    auto repair = [&]() {
        // The read-write handle lives only inside repair and is closed on both paths.
        sqlite3* w = nullptr;
        openRaw(SQLITE_OPEN_READWRITE, &w);
        // The journal mode switch leaves WAL, and reading sqlite_master makes SQLite roll back a
        // journal left by a cut-off save.
        const bool ok = sqlite3_exec(w, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master", nullptr,
                                     nullptr, nullptr)
            == SQLITE_OK;
        const QString why = ok ? QString() : datenbankFehlertext(w, source);
        sqlite3_close_v2(w);
        if (!ok)
            fail(why);
    };
    // A WAL file can only be read here after repair has switched it back to the rollback journal,
    // so without write access it is refused.
    if (wal) {
        if (!writable)
            fail(QStringLiteral("Die Datei „%1“ ist schreibgeschützt und in einem Journalmodus gespeichert, den das "
                                "Programm nicht ohne Schreibrecht lesen kann.")
                     .arg(source));
        repair();
    }

    sqlite3* db = nullptr;
    // The actual connection, opened in the mode the Mode key asked for.
    openRaw(readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, &db);
    auto failOpen = [&](const QString& why) {
        sqlite3_close_v2(db);
        fail(why);
    };
    auto failOpenDb = [&]() { failOpen(datenbankFehlertext(db, source)); };
    // A file the system does not let us write is refused for writing at once, not at the first save.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1)
        failOpen(datenbankFehlertext(SQLITE_READONLY, source, {}));
    // Reading the schema proves that the file really is a database. A read-only connection that finds the
    // journal of a save cut short cannot roll it back itself.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Only a read-only connection that meets a save cut short (SQLITE_READONLY) is retried;
        // every other failure closes the handle and raises.
        if (!readOnly || sqlite3_errcode(db) != SQLITE_READONLY)
            failOpenDb();
        if (!writable)
            failOpen(QStringLiteral("Die Datei „%1“ wurde beim letzten Speichern nicht fertig geschrieben und ist "
                                    "schreibgeschützt: Sie kann erst wieder gelesen werden, wenn das Programm sie "
                                    "einmal mit Schreibrecht öffnen darf.")
                         .arg(source));
        // The handle is closed and repair runs on its own connection. The file is then reopened
        // read-only and read once more, and a second failure is final.
        sqlite3_close_v2(db);
        db = nullptr;
        repair();
        openRaw(SQLITE_OPEN_READONLY, &db);
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            failOpenDb();
    }
    // Every read-write opening sets the rollback journal mode; a read-only connection keeps the
    // file's mode, which the checks above have already made a rollback mode.
    if (!readOnly && sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failOpenDb();
    // SQLITE_INNOCUOUS lets views and triggers call these functions even after distrustSchema has
    // switched trusted_schema off.
    const int fflags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    // This Connection is registered as the functions' user data; the handle never outlives it,
    // because Close and the destructor close it.
    if (sqlite3_create_function_v2(db, "Param", 1, fflags, this, paramFunction, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "ParamLand", 0, fflags, this, paramFunction, nullptr, nullptr, nullptr)
               != SQLITE_OK)
        failOpenDb();
    // No file can hold the program in one statement: a trigger or view that does not end is stopped.
    sqlite3_progress_handler(db, kFortschrittsSchritte, fortschritt, nullptr);
    // Nor fill its memory with one value: no value or row of ours comes near this bound.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kWertGrenze);

    // The members are set only after every check passed, so a failed Open leaves the object closed
    // and ready for another Open.
    m_db = db;
    m_dataSource = path;
    m_readOnly = readOnly;
}

void Connection::Close()
{
    // Closing what is closed is harmless; clean-up paths call it freely.
    if (!m_db)
        return;
    // Work not committed is dropped, never half kept.
    if (!sqlite3_get_autocommit(m_db))
        exec(m_db, "ROLLBACK");
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_dataSource.clear();
    m_readOnly = false;
    // The schema judge and the noted schema version belong to the file just closed and are
    // cleared, so the next Open starts without them.
    m_schemaRichter = nullptr;
    m_lngSchemaStand = -1;
}

ObjectState Connection::State() const
{
    return m_db ? adStateOpen : adStateClosed;
}

QString Connection::dataSource() const
{
    return m_dataSource;
}

bool Connection::readOnly() const
{
    return m_readOnly;
}

std::shared_ptr<Recordset> Connection::Execute(const QString& sql, long* recordsAffected)
{
    // Like every member that needs the database, Execute on a closed connection raises the
    // closed-object error.
    if (!m_db)
        fail(objectClosed());
    // Zero stays the answer when nothing changes rows, even if a later statement fails.
    if (recordsAffected)
        *recordsAffected = 0;
    const QByteArray text = sql.toUtf8();
    std::shared_ptr<Recordset> rows;
    int offset = 0;
    // Runs each statement of the text in turn. Statements done before a failing one stay done
    // unless the caller's transaction is rolled back.
    while (offset < text.size()) {
        StmtGuard g;
        g.s = prepare(m_db, text, offset, &offset);
        // Blanks or comments after the last statement give no statement; the offset has already
        // moved past them.
        if (!g.s)
            continue;
        // A row-returning statement is read whole into a read-only recordset. Only the last one is
        // answered; earlier ones are dropped.
        if (sqlite3_column_count(g.s) > 0) {
            auto rs = std::make_shared<Recordset>();
            rs->fillReadOnly(g.s, weak_from_this().lock(), QString::fromUtf8(sqlite3_sql(g.s)));
            rows = rs;
            continue;
        }
        // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE. After an UPDATE
        // of 3 rows, a following CREATE TABLE would report 3; unchanged total changes make it 0.
        const sqlite3_int64 before = sqlite3_total_changes64(m_db);
        int rc;
        // Steps to the end; a statement without columns yields no rows to read.
        while ((rc = schritt(g.s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            failDb(m_db);
        if (recordsAffected)
            *recordsAffected = sqlite3_total_changes64(m_db) != before ? static_cast<long>(sqlite3_changes64(m_db)) : 0;
    }
    return rows;
}

// With parameters only one statement is allowed, so each value belongs to exactly one "?".
std::shared_ptr<Recordset> Connection::Execute(const QString& sql, const std::vector<QVariant>& params,
                                               long* recordsAffected)
{
    if (!m_db)
        fail(objectClosed());
    if (recordsAffected)
        *recordsAffected = 0;
    const QByteArray text = sql.toUtf8();
    int tail = 0;
    StmtGuard g;
    g.s = prepare(m_db, text, 0, &tail);
    // A text of blanks or comments only is refused.
    if (!g.s)
        fail(QStringLiteral("Die Anweisung ist leer."));
    // A second statement is refused before anything is bound or run.
    if (!onlyBlankRest(m_db, text, tail))
        fail(QStringLiteral("Mit Parametern ist nur eine einzelne Anweisung erlaubt."));
    bindAll(m_db, g.s, params);
    if (sqlite3_column_count(g.s) > 0) {
        auto rs = std::make_shared<Recordset>();
        // The recordset keeps the caller's text, whereas the overload without parameters keeps the
        // text of the single statement.
        rs->fillReadOnly(g.s, weak_from_this().lock(), sql);
        return rs;
    }
    const sqlite3_int64 before = sqlite3_total_changes64(m_db);
    int rc;
    while ((rc = schritt(g.s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        failDb(m_db);
    if (recordsAffected)
        *recordsAffected = sqlite3_total_changes64(m_db) != before ? static_cast<long>(sqlite3_changes64(m_db)) : 0;
    // A statement that changes rows answers no recordset.
    return nullptr;
}

long Connection::BeginTrans()
{
    if (!m_db)
        fail(objectClosed());
    // Nesting is refused, so the answer 1 is always the only level.
    if (inTransaction())
        fail(QStringLiteral("Verschachtelte Transaktionen werden nicht unterstützt."));
    // A writing transaction takes the write lock at once, so that a second writer is told at the start
    // and not half-way through its save.
    if (exec(m_db, m_readOnly ? "BEGIN" : "BEGIN IMMEDIATE") != SQLITE_OK)
        failDb(m_db);
    // Always 1: the transaction level.
    return 1;
}

void Connection::CommitTrans()
{
    if (!m_db)
        fail(objectClosed());
    // No transaction here means SQLite already rolled it back after a failure: that is no success.
    if (!inTransaction())
        fail(QStringLiteral("Es ist keine Transaktion aktiv."));
    // SQLite keeps the transaction active when COMMIT fails for a lock, so the caller can retry or
    // roll back.
    if (exec(m_db, "COMMIT") != SQLITE_OK)
        failDb(m_db);
}

void Connection::RollbackTrans()
{
    // Nothing to undo when SQLite has rolled back already or the connection is closed (closing rolls
    // back); error handlers call this freely.
    if (!inTransaction())
        return;
    // Raises only when the ROLLBACK statement itself fails.
    if (exec(m_db, "ROLLBACK") != SQLITE_OK)
        failDb(m_db);
}

bool Connection::inTransaction() const
{
    // SQLite leaves autocommit mode inside a transaction and goes back to it after a commit, a
    // rollback, or an automatic rollback after certain errors.
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Connection::distrustSchema()
{
    if (!m_db)
        fail(objectClosed());
    // Each out value receives the setting as it stands after the call, so the test below checks
    // that every change took effect.
    int an = -1, aus = -1, defensiv = -1;
    // Triggers and views off, defensive mode on and the schema untrusted. Any failing call or any
    // setting that did not change, for example views still reporting 1, closes the connection and
    // raises.
    if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &an) != SQLITE_OK
        || sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &aus) != SQLITE_OK
        || sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensiv) != SQLITE_OK
        || exec(m_db, "PRAGMA trusted_schema = OFF") != SQLITE_OK || an != 0 || aus != 0 || defensiv != 1) {
        // The text is built first because Close ends the handle it is read from.
        const QString why =
            datenbankFehlertext(sqlite3_errcode(m_db), fileOf(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
        Close();
        fail(why);
    }
}

bool Connection::schemaDistrusted() const
{
    if (!m_db)
        return false;
    int trigger = -1, sicht = -1, defensiv = -1;
    // -1 only asks for the setting and leaves it as it is.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &trigger);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, -1, &sicht);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensiv);
    sqlite3_stmt* st = nullptr;
    bool vertraut = true;
    if (sqlite3_prepare_v2(m_db, "PRAGMA trusted_schema", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        vertraut = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return trigger == 0 && sicht == 0 && defensiv == 1 && !vertraut;
}

void Connection::setParameter(const QString& name, const QVariant& value)
{
    // Names are stored lower-cased, so Param('land') and ParamLand() read the same entry; setting
    // a name again replaces its value.
    m_params[name.toLower()] = value;
}

QVariant Connection::parameter(const QString& name) const
{
    const auto it = m_params.find(name.toLower());
    return it == m_params.end() ? QVariant() : it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Recordset

namespace {

// The origin of one result column, as SQLite's column metadata gives it; table and origin are
// empty for an expression.
struct Column {
    QString name;   // as the result names it
    QString table;  // source table, empty for a computed column
    QString origin; // column name in the source table
    // The database name that holds the source table, such as main; writes address the table
    // through it.
    QString schema;
};

enum class EditMode { None, Editing, Adding };

} // namespace

struct Recordset::Impl {
    ConnectionPtr cnn;
    bool open = false;
    std::vector<Column> cols;
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> rowids;       // parallel to rows when the recordset can write
    // Every fill sets 0, so an empty recordset stands at 0 with eof and bof both true.
    long pos = 0;                     // -1 before the first row, rows.size() after the last
    // The row Delete removed stays in rows, marked, until the next Move or AddNew takes it out.
    bool currentDeleted = false;
    EditMode edit = EditMode::None;
    // std::map orders entries by field index, which fixes the column order of the INSERT or UPDATE
    // that Update builds.
    std::map<int, QVariant> pending;  // field index -> new value
    // Where CancelUpdate returns the position after an AddNew.
    long posBeforeAdd = 0;
    QString table;                    // the one source table when writable
    QString schema;
    // A non-empty text is both the mark of a read-only recordset and the message requireWritable
    // raises.
    QString readOnlyReason;           // empty when writable

    long count() const { return static_cast<long>(rows.size()); }
    // While a new row is being added neither end counts, so value() reads the new row's pending
    // values.
    bool eof() const { return edit != EditMode::Adding && (rows.empty() || pos >= count()); }
    bool bof() const { return edit != EditMode::Adding && (rows.empty() || pos < 0); }

    void requireOpen() const
    {
        if (!open)
            fail(objectClosed());
    }
    // A deleted row is not current even though it still stands at the position.
    void requireCurrent() const
    {
        requireOpen();
        if (eof() || bof())
            fail(noCurrentRecord());
        if (currentDeleted)
            fail(QStringLiteral("Der aktuelle Datensatz wurde gelöscht."));
    }
    // Checks run in order: open, writable by its own rules, connection still open, connection not
    // read-only.
    void requireWritable() const
    {
        requireOpen();
        if (!readOnlyReason.isEmpty())
            fail(readOnlyReason);
        if (!cnn || !cnn->isOpen())
            fail(QStringLiteral("Die Verbindung der Datensatzgruppe ist geschlossen."));
        if (cnn->readOnly())
            fail(QStringLiteral("Die Datenbank ist schreibgeschützt geöffnet."));
    }

    // The result name is tried first; then "table.field" is matched against source table and
    // origin or result name. "Projekt.ProjektID" finds ProjektID of Projekt even when the result
    // names it differently.
    int indexOf(const QString& name) const
    {
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        // dot > 0: a leading dot alone never splits the name.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) {
            const QString t = name.left(dot);
            const QString f = name.mid(dot + 1);
            for (size_t i = 0; i < cols.size(); ++i) {
                const Column& c = cols[i];
                if (c.table.compare(t, Qt::CaseInsensitive) == 0
                    && (c.origin.compare(f, Qt::CaseInsensitive) == 0 || c.name.compare(f, Qt::CaseInsensitive) == 0))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }

    int checkedIndex(int index) const
    {
        if (index < 0 || index >= static_cast<int>(cols.size()))
            raise(err::ItemNotFound, kSource);
        return index;
    }

    int checkedIndex(const QString& name) const
    {
        const int i = indexOf(name);
        if (i < 0)
            raise(err::ItemNotFound, kSource,
                  QStringLiteral("Das Feld „%1“ ist in der Datensatzgruppe nicht vorhanden.").arg(name));
        return i;
    }

    // The row `rowid` as the table holds it now (defaults, keys and type affinity applied).
    std::vector<QVariant> reread(qint64 rowid) const
    {
        sqlite3* db = cnn->handle();
        QStringList names;
        for (const Column& c : cols)
            names << quoteIdent(c.origin);
        const QString sql = QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                                .arg(names.join(QStringLiteral(", ")), quoteIdent(schema), quoteIdent(table));
        StmtGuard g;
        g.s = prepare(db, sql.toUtf8(), 0, nullptr);
        sqlite3_bind_int64(g.s, 1, rowid);
        const int rc = schritt(g.s);
        // No row for this rowid means the row has gone from the table since it was read.
        if (rc == SQLITE_DONE)
            fail(QStringLiteral("Der Datensatz ist in der Tabelle nicht mehr vorhanden."));
        if (rc != SQLITE_ROW)
            failDb(db);
        std::vector<QVariant> row;
        for (int i = 0; i < static_cast<int>(cols.size()); ++i)
            row.push_back(columnValue(g.s, i));
        return row;
    }

    // Runs a write statement with its values bound; answers the number of changed rows.
    long write(const QString& sql, const std::vector<QVariant>& params) const
    {
        sqlite3* db = cnn->handle();
        StmtGuard g;
        g.s = prepare(db, sql.toUtf8(), 0, nullptr);
        bindAll(db, g.s, params);
        if (schritt(g.s) != SQLITE_DONE)
            failDb(db);
        return static_cast<long>(sqlite3_changes64(db));
    }

    // Whether column `i` is the table's rowid alias (INTEGER PRIMARY KEY): writing it moves the row.
    bool isRowidAlias(int i) const
    {
        const char* type = nullptr;
        int pk = 0;
        if (sqlite3_table_column_metadata(cnn->handle(), schema.toUtf8().constData(), table.toUtf8().constData(),
                                          cols[static_cast<size_t>(i)].origin.toUtf8().constData(), &type, nullptr,
                                          nullptr, &pk, nullptr)
            != SQLITE_OK)
            return false;
        // Only a primary key column declared exactly INTEGER, in any case, counts; BIGINT or INT
        // is no alias.
        return pk && type && QString::fromUtf8(type).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }

    // A fraction written to a whole-number column is converted as the run time converts it: halves to
    // even, overflow (6) beyond the column's range (SMALLINT 16 bits, other integer columns 32 bits).
    // SQLite would otherwise keep 2.5 in an INTEGER column.
    QVariant converted(int i, const QVariant& v) const
    {
        // Only floating values are converted; text such as "2.5", and values of columns with
        // unknown metadata, pass unchanged.
        if (kindOf(v) != Kind::Real)
            return v;
        const char* type = nullptr;
        if (sqlite3_table_column_metadata(cnn->handle(), schema.toUtf8().constData(), table.toUtf8().constData(),
                                          cols[static_cast<size_t>(i)].origin.toUtf8().constData(), &type, nullptr,
                                          nullptr, nullptr, nullptr)
                != SQLITE_OK
            || !type)
            return v;
        const QString t = QString::fromUtf8(type).toUpper();
        if (!t.contains(QLatin1String("INT")))
            return v;
        // CInt for SMALLINT and CLng otherwise round half to even: 2.5 gives 2 and 3.5 gives 4,
        // and 40000.0 raises in a SMALLINT column.
        if (t.contains(QLatin1String("SMALLINT")))
            return QVariant(static_cast<qlonglong>(kp::CInt(v.toDouble())));
        return QVariant(static_cast<qlonglong>(kp::CLng(v.toDouble())));
    }

    // A Move first drops a deleted current row; answers whether it did (the position then shows the
    // row that followed it).
    bool settle(Recordset& rs)
    {
        // An open edit or new row is first saved through Update, so every Move stores it. A failed
        // Update raises and the move does not happen.
        if (edit != EditMode::None)
            rs.Update();
        if (!currentDeleted)
            return false;
        // Once the deleted row is erased, the same position shows the row that followed it.
        rows.erase(rows.begin() + pos);
        // Read-only recordsets keep no rowids.
        if (!rowids.empty())
            rowids.erase(rowids.begin() + pos);
        currentDeleted = false;
        return true;
    }

    // first is 1 when column 0 is the rowid added for writing, which must not show as a field.
    void readColumns(sqlite3_stmt* s, int first)
    {
        cols.clear();
        for (int i = first; i < sqlite3_column_count(s); ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(s, i));
            c.table = QString::fromUtf8(sqlite3_column_table_name(s, i));
            c.origin = QString::fromUtf8(sqlite3_column_origin_name(s, i));
            c.schema = QString::fromUtf8(sqlite3_column_database_name(s, i));
            cols.push_back(c);
        }
    }

    // Reads every row before returning, so later moves never touch the database. With withRowid,
    // column 0 goes into rowids and the rest into rows.
    void fill(sqlite3_stmt* s, bool withRowid)
    {
        sqlite3* db = sqlite3_db_handle(s);
        const int first = withRowid ? 1 : 0;
        const int n = sqlite3_column_count(s);
        rows.clear();
        rowids.clear();
        int rc;
        while ((rc = schritt(s)) == SQLITE_ROW) {
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(n - first));
            for (int i = first; i < n; ++i)
                row.push_back(columnValue(s, i));
            rows.push_back(std::move(row));
            if (withRowid)
                rowids.push_back(sqlite3_column_int64(s, 0));
        }
        if (rc != SQLITE_DONE)
            failDb(db);
        pos = 0;
        currentDeleted = false;
        edit = EditMode::None;
        pending.clear();
    }
};

// Impl stays behind the pointer, so Ado.h carries no SQLite types.
Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

// The caller has prepared and bound the statement, and its guard finalises it after the rows are
// read here.
void Recordset::fillReadOnly(sqlite3_stmt* stmt, const ConnectionPtr& connection, const QString& sql)
{
    d->readColumns(stmt, 0);
    d->fill(stmt, false);
    d->cnn = connection;
    // No write member can pass requireWritable on such a recordset.
    d->readOnlyReason = QStringLiteral("Die Datensatzgruppe ist schreibgeschützt.");
    d->open = true;
    m_sql = sql;
}

void Recordset::Open(const QString& sql, const ConnectionPtr& connection, CursorType cursorType, LockType lockType)
{
    Open(sql, {}, connection, cursorType, lockType);
}

void Recordset::Open(const QString& sql, const std::vector<QVariant>& params, const ConnectionPtr& connection,
                     CursorType cursorType, LockType lockType)
{
    // lockType alone decides whether the recordset can write.
    Q_UNUSED(cursorType); // every recordset is materialised and walkable both ways
    // An open recordset must be closed before it is opened again.
    if (d->open)
        fail(objectOpen());
    if (!connection || !connection->isOpen())
        fail(QStringLiteral("Die Verbindung ist nicht geöffnet."));
    sqlite3* db = connection->handle();
    const QByteArray text = sql.toUtf8();
    int tail = 0;
    StmtGuard g;
    g.s = prepare(db, text, 0, &tail);
    if (!g.s)
        fail(QStringLiteral("Die Abfrage ist leer."));
    if (!onlyBlankRest(db, text, tail))
        fail(QStringLiteral("Eine Datensatzgruppe wird aus genau einer Abfrage geöffnet."));
    // A statement without result columns, such as an UPDATE, belongs in Connection::Execute.
    if (sqlite3_column_count(g.s) == 0)
        fail(QStringLiteral("Die Anweisung liefert keine Datensätze."));

    Impl& r = *d;
    r.readColumns(g.s, 0);
    r.table.clear();
    r.schema.clear();
    r.readOnlyReason.clear();

    // Writable only when every field comes straight from one table whose rowid can be read along.
    StmtGuard withRowid;
    // Only lock types other than read-only and unspecified ask for writing.
    if (lockType == adLockReadOnly || lockType == adLockUnspecified) {
        r.readOnlyReason = QStringLiteral("Die Datensatzgruppe ist schreibgeschützt geöffnet.");
    } else if (connection->readOnly()) {
        r.readOnlyReason = QStringLiteral("Die Datenbank ist schreibgeschützt geöffnet.");
    } else {
        // The column check above guarantees at least one column here.
        QString table = r.cols.front().table;
        QString schema = r.cols.front().schema;
        bool single = !table.isEmpty();
        // Every field must come from the same non-empty table in the same schema; in "SELECT a,
        // b+1 FROM t" the expression has no table, so the recordset is read-only.
        for (const Column& c : r.cols)
            single = single && c.table.compare(table, Qt::CaseInsensitive) == 0 && c.schema == schema;
        // "rowid, " goes in right after a leading SELECT not followed by DISTINCT or ALL: "SELECT
        // Name FROM T" becomes "SELECT rowid, Name FROM T". A query starting with WITH or a
        // parenthesis does not match and stays read-only.
        static const QRegularExpression lead(QStringLiteral("^\\s*SELECT\\s+(?!(DISTINCT|ALL)\\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = lead.match(sql);
        if (single && m.hasMatch()) {
            const QString rewritten = sql.left(m.capturedEnd()) + QStringLiteral("rowid, ") + sql.mid(m.capturedEnd());
            const QByteArray rtext = rewritten.toUtf8();
            // The rewrite is kept only when it compiles, adds exactly one column, and that column
            // comes from the same table; a join where rowid is ambiguous fails to compile.
            if (sqlite3_prepare_v2(db, rtext.constData(), static_cast<int>(rtext.size()), &withRowid.s, nullptr)
                    != SQLITE_OK
                || !withRowid.s || sqlite3_column_count(withRowid.s) != static_cast<int>(r.cols.size()) + 1
                || QString::fromUtf8(sqlite3_column_table_name(withRowid.s, 0)).compare(table, Qt::CaseInsensitive) != 0) {
                // Cleared after finalising, so the guard does not finalise it again and the
                // original statement runs instead.
                sqlite3_finalize(withRowid.s);
                withRowid.s = nullptr;
            }
        }
        if (single && withRowid.s) {
            r.table = table;
            r.schema = schema;
        } else {
            r.readOnlyReason = QStringLiteral("Die Datensatzgruppe lässt sich nicht aktualisieren: ihre Felder stammen "
                                              "nicht unmittelbar aus genau einer Tabelle.");
        }
    }

    // The added column uses no parameter, so the same values bind to either statement.
    sqlite3_stmt* run = withRowid.s ? withRowid.s : g.s;
    bindAll(db, run, params);
    r.fill(run, withRowid.s != nullptr);
    r.cnn = connection;
    r.open = true;
    m_sql = sql;
}

// A pending edit must be saved or cancelled first. The whole Impl is then replaced, which drops
// the connection reference.
void Recordset::Close()
{
    if (!d->open)
        return;
    if (d->edit != EditMode::None)
        fail(QStringLiteral("Die Datensatzgruppe hat ungespeicherte Änderungen: erst Update oder CancelUpdate."));
    *d = Impl();
    m_sql.clear();
}

ObjectState Recordset::State() const
{
    return d->open ? adStateOpen : adStateClosed;
}

bool Recordset::Eof() const
{
    d->requireOpen();
    return d->eof();
}

bool Recordset::Bof() const
{
    d->requireOpen();
    return d->bof();
}

long Recordset::RecordCount() const
{
    d->requireOpen();
    // The deleted row still held until the next Move is not counted.
    return d->count() - (d->currentDeleted ? 1 : 0);
}

long Recordset::AbsolutePosition() const
{
    d->requireOpen();
    // Positions count from 1; -1 while a row is being added or off either end.
    if (d->edit == EditMode::Adding || d->eof() || d->bof())
        return -1;
    return d->pos + 1;
}

// On an empty recordset the position stays at 0 and Eof stays true; no error.
void Recordset::MoveFirst()
{
    d->requireOpen();
    d->settle(*this);
    d->pos = 0;
}

void Recordset::MoveLast()
{
    d->requireOpen();
    d->settle(*this);
    d->pos = d->rows.empty() ? 0 : d->count() - 1;
}

// After a deleted row was dropped the position already shows the next row, so it does not move on.
// With A, B, C and B deleted, the position stays at 1, which now shows C.
void Recordset::MoveNext()
{
    d->requireOpen();
    if (d->eof())
        fail(noCurrentRecord());
    if (!d->settle(*this))
        ++d->pos;
}

void Recordset::MovePrevious()
{
    d->requireOpen();
    if (d->bof())
        fail(noCurrentRecord());
    d->settle(*this);
    // From the first row this lands on -1, the position Bof reports.
    --d->pos;
    if (d->pos < 0)
        d->pos = -1;
}

int Recordset::fieldCount() const
{
    return static_cast<int>(d->cols.size());
}

QString Recordset::fieldName(int index) const
{
    return d->cols[static_cast<size_t>(d->checkedIndex(index))].name;
}

// Needs no open recordset; a closed one has no fields and answers false.
bool Recordset::hasField(const QString& name) const
{
    return d->indexOf(name) >= 0;
}

QVariant Recordset::value(const QString& name) const
{
    d->requireOpen();
    return value(d->checkedIndex(name));
}

// While adding, an unset field reads as NULL. Defaults and keys appear only after Update rereads
// the row.
QVariant Recordset::value(int index) const
{
    d->requireOpen();
    const int i = d->checkedIndex(index);
    if (d->edit == EditMode::Adding) {
        const auto it = d->pending.find(i);
        return it == d->pending.end() ? QVariant() : it->second;
    }
    // Reading a deleted or off-the-end row raises rather than answering a stale value.
    d->requireCurrent();
    if (d->edit == EditMode::Editing) {
        const auto it = d->pending.find(i);
        if (it != d->pending.end())
            return it->second;
    }
    return d->rows[static_cast<size_t>(d->pos)][static_cast<size_t>(i)];
}

void Recordset::setValue(const QString& name, const QVariant& v)
{
    d->requireWritable();
    const int i = d->checkedIndex(name);
    if (kindOf(v) == Kind::Real && !std::isfinite(v.toDouble()))
        raise(err::InvalidCall, kSource,
              QStringLiteral("Der Wert für das Feld „%1“ ist keine endliche Zahl und wird nicht gespeichert.").arg(name));
    // Converted before it is held, so the pending value already shows what the column will store.
    const QVariant stored = d->converted(i, v);
    // The first value set on the current row starts an edit; while adding, the value joins the new
    // row.
    if (d->edit == EditMode::None) {
        d->requireCurrent();
        d->edit = EditMode::Editing;
    }
    // A field set twice keeps the last value.
    d->pending[i] = stored;
}

// An open edit is saved first and a deleted current row dropped, so the remembered position is one
// that CancelUpdate can return to.
void Recordset::AddNew()
{
    d->requireWritable();
    if (d->edit != EditMode::None)
        Update();
    if (d->currentDeleted)
        d->settle(*this);
    d->posBeforeAdd = d->pos;
    d->edit = EditMode::Adding;
    d->pending.clear();
}

void Recordset::Update()
{
    d->requireOpen();
    Impl& r = *d;
    // Calling it without an edit or a new row does nothing.
    if (r.edit == EditMode::None)
        return;
    r.requireWritable();
    const QString target = quoteIdent(r.schema) + QLatin1Char('.') + quoteIdent(r.table);
    std::vector<QVariant> values;
    QStringList names;
    for (const auto& [i, v] : r.pending) {
        names << quoteIdent(r.cols[static_cast<size_t>(i)].origin);
        values.push_back(v);
    }
    if (r.edit == EditMode::Adding) {
        QString sql;
        // A new row with no field set takes its defaults only.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target);
        } else {
            QStringList marks;
            for (qsizetype k = 0; k < names.size(); ++k)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(target, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        r.write(sql, values);
        // The connection's last inserted rowid; the reread shows defaults and keys as stored. The
        // row is placed at the end whatever the query's order, and becomes current.
        const qint64 rowid = sqlite3_last_insert_rowid(r.cnn->handle());
        std::vector<QVariant> row = r.reread(rowid);
        r.rows.push_back(std::move(row));
        r.rowids.push_back(rowid);
        r.pos = r.count() - 1;
    } else {
        if (!r.pending.empty()) {
            QStringList sets;
            // Setting the INTEGER PRIMARY KEY moves the row, so the reread and the kept rowid use
            // the new value. Changing 5 to 9 runs WHERE rowid = 5 and then rereads rowid 9.
            qint64 newRowid = r.rowids[static_cast<size_t>(r.pos)];
            for (const auto& [i, v] : r.pending) {
                sets << quoteIdent(r.cols[static_cast<size_t>(i)].origin) + QStringLiteral(" = ?");
                if (kindOf(v) == Kind::Integer && r.isRowidAlias(i))
                    newRowid = integerOf(v);
            }
            // The last value binds the WHERE rowid.
            values.push_back(QVariant(static_cast<qlonglong>(r.rowids[static_cast<size_t>(r.pos)])));
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(target, sets.join(QStringLiteral(", ")));
            if (r.write(sql, values) == 0)
                fail(QStringLiteral("Der Datensatz ist in der Tabelle nicht mehr vorhanden."));
            r.rows[static_cast<size_t>(r.pos)] = r.reread(newRowid);
            r.rowids[static_cast<size_t>(r.pos)] = newRowid;
        }
    }
    // Reached only after success: when a write raises, the edit and its values stay, for another
    // Update or a CancelUpdate.
    r.edit = EditMode::None;
    r.pending.clear();
}

void Recordset::CancelUpdate()
{
    d->requireOpen();
    // Cancelling a new row returns to the row that was current before AddNew.
    if (d->edit == EditMode::Adding)
        d->pos = d->posBeforeAdd;
    d->edit = EditMode::None;
    d->pending.clear();
}

bool Recordset::editPending() const
{
    return d->edit != EditMode::None;
}

// Unsaved values of an edit are discarded, not written. The row stays in place marked deleted, and
// until the next Move every read of it raises.
void Recordset::Delete()
{
    d->requireWritable();
    if (d->edit == EditMode::Adding) {
        // The new row was never written: dropping it is all there is to delete.
        CancelUpdate();
        return;
    }
    d->requireCurrent();
    d->edit = EditMode::None;
    d->pending.clear();
    const QString sql = QStringLiteral("DELETE FROM %1.%2 WHERE rowid = ?").arg(quoteIdent(d->schema), quoteIdent(d->table));
    if (d->write(sql, {QVariant(static_cast<qlonglong>(d->rowids[static_cast<size_t>(d->pos)]))}) == 0)
        fail(QStringLiteral("Der Datensatz ist in der Tabelle nicht mehr vorhanden."));
    d->currentDeleted = true;
}

// ---------------------------------------------------------------------------------------------------------
// Command

RecordsetPtr Command::Execute(long* recordsAffected)
{
    // Without parameters the text may hold several statements; with parameters it must be exactly
    // one.
    if (!ActiveConnection || !ActiveConnection->isOpen())
        fail(QStringLiteral("Der Befehl hat keine geöffnete Verbindung."));
    if (Parameters.empty())
        return ActiveConnection->Execute(CommandText, recordsAffected);
    return ActiveConnection->Execute(CommandText, Parameters, recordsAffected);
}

// For clean-up paths: a pending edit is cancelled so Close does not refuse, and any exception is
// swallowed. A null or closed recordset is left alone.
void SchliesseStill(const RecordsetPtr& rs) noexcept
{
    try {
        if (rs && rs->State() == adStateOpen) {
            if (rs->editPending())
                rs->CancelUpdate();
            rs->Close();
        }
    } catch (...) {
    }
}

} // namespace kp::ado
