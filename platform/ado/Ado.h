// Database access in the shape the program's code expects of ADO, over SQLite 3.
//
// A Connection is opened from an OLE DB style connection text ("Provider=...;Data Source=<file>;Mode=Read;")
// of which only Data Source and Mode count: Mode=Read opens the file read-only (writes are refused), any
// other mode read-write. A missing file, or a file that is not a SQLite database, fails to open and is never
// created. A Recordset is a materialised, walkable result: fields by name without regard to case (also
// "Table.Field"), Null as an invalid QVariant, and, when it was opened with a lock type other than
// read-only on a single table, AddNew/Update/Delete written back to that table. Every database failure
// raises kp::RuntimeError (number err::DbError unless stated; errAnweisung and errWert below) with a German
// description naming the file (datenbankFehlertext).
//
// Connections, recordsets and commands are shared objects: a null shared_ptr is "no object".
//
// Details callers may rely on: the file name is found without regard to case; a read-write open of a file
// the system does not let us write fails at once. Files are kept in the rollback journal mode: a file in
// WAL mode is turned back on opening, so no -wal/-shm files stay behind; a journal left by a crash is
// rolled back on opening, also on a read-only one when the file is writable. A writing transaction takes
// the write lock at its start and waits about a second for another writer before it fails. A number that
// is not finite is never written: setValue and bound parameters refuse it with error 5 (SQLite would
// keep NaN as Null). Bound values: bool as -1/0, QDate/QDateTime as ISO text ("yyyy-MM-dd",
// "yyyy-MM-dd HH:mm:ss"). A Move or AddNew saves a pending edit first (as ADO does); Close with a pending
// edit is refused. A recordset writes through the rowid of its table, so it is writable only when every
// field comes straight from that one table (no join, no computed field, no DISTINCT, no view).
// Closing a closed object and RollbackTrans without a transaction do nothing; CommitTrans without one raises.
// Every statement is bounded in time (anweisungsgrenze): one that runs longer is interrupted with a
// database error, so that no file (a trigger or view that does not end) can hold the program; every value
// in length (kWertGrenze).
#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kp::ado {

// OLE DB numbers of database errors that callers tell apart: an error in the statement itself (syntax,
// unknown or duplicate column) and a value or constraint error. Every other failure, a missing table
// included, keeps err::DbError.
inline constexpr long errAnweisung = static_cast<long>(0x80040E14L - 0x100000000LL); // &H80040E14
inline constexpr long errWert = static_cast<long>(0x80040E21L - 0x100000000LL);      // &H80040E21

// The time one statement may run: far above what the slowest statement on a plan of many thousand elements
// needs (well under a second), short enough that a file whose triggers or views do not end is told, not
// waited for. Tests set a shorter bound.
inline constexpr long long kAnweisungsgrenzeMs = 20000;
void setAnweisungsgrenze(std::chrono::milliseconds grenze);
std::chrono::milliseconds anweisungsgrenze();

// The longest text, blob or row in bytes a connection reads or writes: far above anything the program
// stores (short texts and numbers; the catalogues' longest row is a few hundred bytes), so that a file's
// value or expression cannot take the program's memory. A longer one fails with a database error.
inline constexpr int kWertGrenze = 16 * 1024 * 1024;

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocation { adUseServer = 2, adUseClient = 3 };
enum CursorType { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

class Recordset;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString ConnectionString;

    // Opens with `connectionString` (or ConnectionString when empty). Raises on failure and stays closed.
    void Open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {});
    void Close();
    ObjectState State() const;
    bool isOpen() const { return State() == adStateOpen; }

    // Data Source and Mode of the open connection.
    QString dataSource() const;
    bool readOnly() const;

    // Runs one or more SQL statements. A statement that returns rows gives its rows as an open read-only
    // recordset; otherwise nullptr. recordsAffected receives the number of changed rows of the last statement.
    std::shared_ptr<Recordset> Execute(const QString& sql, long* recordsAffected = nullptr);
    // Runs one statement with positional parameters (?), bound, never pasted into the text.
    std::shared_ptr<Recordset> Execute(const QString& sql, const std::vector<QVariant>& params,
                                       long* recordsAffected = nullptr);

    // Transactions: BeginTrans returns the nesting level (1); nested transactions are refused (Transaktion
    // in Transaktion.h joins an open one).
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    // For a file the user brings (a project file): its own triggers and views never run on this
    // connection, SQL cannot write its schema (SQLite's defensive mode), and its schema may call only
    // functions SQLite marks harmless (trusted_schema off). Not for the delivered catalogues, whose views
    // the program reads. Raises when SQLite refuses a setting; the connection is then closed.
    void distrustSchema();
    bool schemaDistrusted() const;

    // The schema of a project file may not change under the program (Schemastand.h): watched from the
    // count lngStand (PRAGMA schema_version; -1 for none, so the next look judges), a count other than the
    // noted one is put to the judge, whose verdict every path that writes follows. Closing ends the watch.
    using SchemaRichter = std::function<bool(const QString& strDatei, QString& strGrund)>;
    void beobachteSchema(SchemaRichter richter, qint64 lngStand);
    bool schemaBeobachtet() const { return static_cast<bool>(m_schemaRichter); }
    // True when the schema is not watched, its count is the noted one, or the judge accepts it (its count
    // is noted then); false with the judge's reason. Raises when the count cannot be read.
    bool schemaAngenommen(QString& strGrund);
    qint64 gemerkterSchemaStand() const { return m_lngSchemaStand; }
    qint64 schemaZaehler();

    // Values that stored parameter queries read through the SQL function Param('name'); ParamLand() is
    // Param('Land'). Set before the query is opened.
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    QString m_dataSource;
    bool m_readOnly = false;
    std::map<QString, QVariant> m_params;
    SchemaRichter m_schemaRichter;
    qint64 m_lngSchemaStand = -1;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Parses "Key=Value;Key=Value;" (keys without regard to case); the value of `key`, empty when missing.
// A value may be enclosed in double or single quotes; inside, the enclosing quote is written twice.
QString connectionStringValue(const QString& connectionString, const QString& key);
// `value` quoted for a connection text, so that ";", "=", quotes and blanks stay part of it.
QString connectionStringQuote(const QString& value);

// The German text for a database failure with SQLite result code `code` on `file`: locked, read-only,
// not a database, damaged, disk full, I/O error and cannot open have texts of their own; any other
// failure gives a German first line followed by the database's own text `detail`.
QString datenbankFehlertext(int code, const QString& file, const QString& detail);
// The text for the last failure of the connection `db` on `file`. A write the system refused because the
// disk is full or the file may grow no further (a limit on file size) is a full disk, whichever code
// SQLite gave it.
QString datenbankFehlertext(sqlite3* db, const QString& file);

// What keeps a write from the file without any fault of the program or the file, so that the user can
// mend it and try again: a full disk (as datenbankFehlertext tells it), or another program using the
// file. Keins for every other failure.
enum class Hindernis { Keins, DatentraegerVoll, DateiBenutzt };
Hindernis hindernis(const RuntimeError& e);

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    CursorLocation CursorLocation_ = adUseClient;

    // Runs the SELECT on the connection and materialises its rows; positioned on the first row.
    // The lock type decides whether AddNew/Update/Delete are allowed (not with adLockReadOnly).
    void Open(const QString& sql, const ConnectionPtr& connection, CursorType cursorType = adOpenStatic,
              LockType lockType = adLockReadOnly);
    // The same with positional parameters (?).
    void Open(const QString& sql, const std::vector<QVariant>& params, const ConnectionPtr& connection,
              CursorType cursorType = adOpenStatic, LockType lockType = adLockReadOnly);
    void Close();
    ObjectState State() const;
    QString Source() const { return m_sql; }

    // EOF and BOF of the run time (the names EOF/BOF are taken by the C library).
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;
    // 1-based position of the current row; -1 at BOF or EOF (adPosBOF/adPosEOF are -2/-3 in ADO).
    long AbsolutePosition() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Fields
    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString& name) const;
    // Value of the current row's field; Null is an invalid QVariant. Raises err::ItemNotFound for an
    // unknown name and a database error (no current record) at BOF/EOF.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // Sets a field of the current row (or of the new row after AddNew); written by Update. A fraction for
    // an integer column is rounded half to even at once (overflow 6 beyond 16 bits for SMALLINT, 32 bits
    // for other integer columns).
    void setValue(const QString& name, const QVariant& v);

    // Appends a new row (all fields Null but those given by setValue); Update writes it and makes it current.
    void AddNew();
    // Writes the pending changes of the current row, or the new row, to the table.
    void Update();
    void CancelUpdate();
    bool editPending() const;
    // Deletes the current row from the table; the position stays on the deleted row until a Move.
    void Delete();

private:
    friend class Connection; // Execute fills a recordset from its statement
    void fillReadOnly(sqlite3_stmt* stmt, const std::shared_ptr<Connection>& connection, const QString& sql);
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_sql;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// Closes an open recordset, dropping a pending edit; never raises (for the ways out of a procedure).
void SchliesseStill(const RecordsetPtr& rs) noexcept;

// A command with a text and positional parameters (?).
class Command {
public:
    ConnectionPtr ActiveConnection;
    QString CommandText;
    std::vector<QVariant> Parameters;

    // Runs the command: rows as an open read-only recordset, else nullptr.
    RecordsetPtr Execute(long* recordsAffected = nullptr);
};

} // namespace kp::ado
