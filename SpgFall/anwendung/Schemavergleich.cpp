// The schema of a project file against the program's own (see Schemavergleich.h). A table is described
// by its columns (type affinity and the constraints written behind each, as SQLite's tokens), its table
// constraints and options from its CREATE text, the hidden (generated) columns and the indexes SQLite
// reports; the same description of the program's schema, built in memory from the template's SQL, is the
// measure. Any difference, however harmless it may look, is named: the program never makes one. Only the
// statistics tables SQLite itself adds (ANALYZE, PRAGMA optimize) pass, in the one form it gives them.
#include "SpgFall/anwendung/Schemavergleich.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <vector>

using kp::ado::ConnectionPtr;

namespace {

const QString kModul = QStringLiteral("modZkNetz");

// SQLite folds the case of A-Z only: any other letter (a Kelvin sign, a dotless i) stays itself, so a
// name or word that full Unicode rules would fold into another one is not that one for SQLite.
QString faltung(const QString& s, char16_t von, char16_t bis, int um)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= von && c.unicode() <= bis)
            c = QChar(char16_t(c.unicode() + um));
    return out;
}

QString klein(const QString& s)
{
    return faltung(s, u'A', u'Z', 'a' - 'A');
}

QString gross(const QString& s)
{
    return faltung(s, u'a', u'z', 'A' - 'a');
}

// --- SQLite's tokens: words, quoted names, texts, numbers and single characters; comments dropped

struct Token {
    enum Art { Wort, Name, Text, Zahl, Zeichen };
    Art art;
    QString roh;                // as written
    QString wert;               // a word in upper case, a quoted name without its quotes, else as written
    qsizetype von = 0, bis = 0; // where it stands in the text
    bool ist(const char* wort) const { return art == Wort && wert == QLatin1String(wort); }
    bool zeichen(char c) const { return art == Zeichen && roh == QLatin1Char(c); }
};

// SQLite's white space is ASCII only: any other character above 0x7f belongs to a word.
bool leer(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

bool wortZeichen(QChar c, bool anfang)
{
    const char16_t u = c.unicode();
    if (u >= 0x80 || u == '_' || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    return !anfang && ((u >= '0' && u <= '9') || u == '$');
}

std::vector<Token> zerlege(const QString& s)
{
    std::vector<Token> t;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // A quoted run up to `ende`, a doubled `ende` standing for itself (none for "[...]").
    auto gequotet = [&](QChar ende, bool verdoppelt) {
        const qsizetype anfang = i++;
        QString wert;
        while (i < n) {
            if (s[i] == ende) {
                if (verdoppelt && i + 1 < n && s[i + 1] == ende) {
                    wert += ende;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            wert += s[i++];
        }
        return std::pair{s.mid(anfang, i - anfang), wert};
    };
    while (i < n) {
        const qsizetype anfang = i;
        const QChar c = s[i];
        if (leer(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype ende = s.indexOf(QStringLiteral("*/"), i + 2);
            i = ende < 0 ? n : ende + 2;
        } else if (c == u'\'') {
            auto [roh, wert] = gequotet(u'\'', true);
            t.push_back({Token::Text, roh, roh, anfang, i});
        } else if (c == u'"' || c == u'`') {
            auto [roh, wert] = gequotet(c, true);
            t.push_back({Token::Name, roh, wert, anfang, i});
        } else if (c == u'[') {
            auto [roh, wert] = gequotet(u']', false);
            t.push_back({Token::Name, roh, wert, anfang, i});
        } else if (c.isDigit() && c.unicode() < 0x80) {
            while (i < n
                   && (wortZeichen(s[i], false) || s[i] == u'.'
                       || ((s[i] == u'+' || s[i] == u'-') && (s[i - 1] == u'e' || s[i - 1] == u'E'))))
                ++i;
            const QString roh = s.mid(anfang, i - anfang);
            t.push_back({Token::Zahl, roh, roh, anfang, i});
        } else if (wortZeichen(c, true)) {
            while (i < n && wortZeichen(s[i], false))
                ++i;
            const QString roh = s.mid(anfang, i - anfang);
            t.push_back({Token::Wort, roh, gross(roh), anfang, i});
        } else {
            // Operators of two characters are one token ("<=", "||").
            static const QStringList zwei = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("=="),
                                             QStringLiteral("!="), QStringLiteral("<>"), QStringLiteral("||"),
                                             QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("->")};
            i += i + 1 < n && zwei.contains(s.mid(i, 2)) ? 2 : 1;
            const QString roh = s.mid(anfang, i - anfang);
            t.push_back({Token::Zeichen, roh, roh, anfang, i});
        }
    }
    return t;
}

using Tokens = std::vector<Token>;

// The tokens in a form that compares equal whatever the spelling: words and names in upper case.
QString form(const Tokens& t)
{
    QStringList teile;
    for (const Token& x : t)
        teile << (x.art == Token::Wort || x.art == Token::Name ? gross(x.wert) : x.roh);
    return teile.join(QLatin1Char(' '));
}

// A phrase's quoted part is kept short: a name or definition can be as long as the file wants.
QString kurz(const QString& text)
{
    constexpr qsizetype kZeichen = 60;
    return text.size() <= kZeichen ? text : text.left(kZeichen - 1).trimmed() + QStringLiteral("…");
}

// The tokens as they stand in `sql`, white space shortened.
QString anzeige(const QString& sql, const Tokens& t)
{
    if (t.empty())
        return {};
    return kurz(sql.mid(t.front().von, std::min<qsizetype>(t.back().bis - t.front().von, 400)).simplified());
}

// Splits at the commas outside parentheses.
std::vector<Tokens> teile(const Tokens& t)
{
    std::vector<Tokens> out(1);
    int tiefe = 0;
    for (const Token& x : t) {
        if (x.zeichen('('))
            ++tiefe;
        else if (x.zeichen(')'))
            --tiefe;
        if (tiefe == 0 && x.zeichen(',')) {
            out.emplace_back();
            continue;
        }
        out.back().push_back(x);
    }
    return out;
}

// --- a database's schema as compared

struct Spalte {
    QString name;
    QString bedingungen; // the constraints behind the type, in comparable form
    QString anzeige;     // the definition as written
};

struct Tabelle {
    QString name;
    bool virtuell = false;
    bool gelesen = false;                  // its CREATE text split into columns and table constraints
    std::map<QString, Spalte> geschrieben; // by lower-case name, from the CREATE text
    QStringList bedingungen;               // table constraints, comparable
    QStringList bedingungenAnzeige;
    QString optionen, optionenAnzeige; // behind the closing parenthesis ("WITHOUT ROWID", "STRICT")
    QString form;                      // the whole CREATE text, comparable

    // As SQLite reports them (tables of the program's schema only).
    struct Gemeldet {
        QString name;
        QString affinitaet;
        bool berechnet = false;
    };
    std::vector<Gemeldet> spalten;
    std::map<QString, QString> indizes;    // index name (lower case) -> comparable form
    std::map<QString, QString> indexNamen; // index name (lower case) -> as named
};

struct Schema {
    std::map<QString, Tabelle> tabellen;              // by lower-case name
    std::vector<std::pair<QString, QString>> indizes; // every index: name, its table's lower-case name
    QStringList trigger, sichten;
    QStringList doppelt; // tables whose names fold to one already taken
    QStringList unklar;  // rows whose kind SQLite would not take, or not as their text makes it
};

[[noreturn]] void datenbankFehler(sqlite3* db)
{
    const char* datei = sqlite3_db_filename(db, "main");
    kp::raise(kp::err::DbError, kModul,
              kp::ado::datenbankFehlertext(sqlite3_errcode(db),
                                           QDir::toNativeSeparators(QString::fromUtf8(datei ? datei : "")),
                                           QString::fromUtf8(sqlite3_errmsg(db))));
}

// The rows of one statement with at most one bound text; Null as a null string.
std::vector<QStringList> zeilen(sqlite3* db, const char* sql, const QString& parameter = QString())
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        datenbankFehler(db);
    struct Ende {
        sqlite3_stmt* st;
        ~Ende() { sqlite3_finalize(st); }
    } ende{st};
    const QByteArray p = parameter.toUtf8();
    if (!parameter.isNull() && sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        datenbankFehler(db);
    std::vector<QStringList> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList z;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            z << (text ? QString::fromUtf8(text, sqlite3_column_bytes(st, i)) : QString());
        }
        out.push_back(z);
    }
    if (rc != SQLITE_DONE)
        datenbankFehler(db);
    return out;
}

// SQLite's rule from a declared type to the column's affinity.
QString affinitaet(const QString& typ)
{
    const QString t = gross(typ);
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("INTEGER");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return QStringLiteral("TEXT");
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return QStringLiteral("BLOB");
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

bool spaltenBedingung(const Token& x)
{
    for (const char* w : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE", "REFERENCES",
                          "DEFERRABLE", "GENERATED", "AS"})
        if (x.ist(w))
            return true;
    return false;
}

bool tabellenBedingung(const Token& x)
{
    for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (x.ist(w))
            return true;
    return false;
}

// Columns, table constraints and options from a table's CREATE text.
void lies(Tabelle& tab, const QString& sql)
{
    const Tokens t = zerlege(sql);
    tab.form = form(t);
    if (t.size() > 1 && t[0].ist("CREATE") && t[1].ist("VIRTUAL")) {
        tab.virtuell = true;
        return;
    }
    size_t auf = 0;
    while (auf < t.size() && !t[auf].zeichen('('))
        ++auf;
    size_t zu = auf;
    for (int tiefe = 0; zu < t.size(); ++zu) {
        if (t[zu].zeichen('('))
            ++tiefe;
        else if (t[zu].zeichen(')') && --tiefe == 0)
            break;
    }
    if (zu >= t.size())
        return;
    for (const Tokens& teil : teile(Tokens(t.begin() + qsizetype(auf) + 1, t.begin() + qsizetype(zu)))) {
        if (teil.empty())
            return;
        if (tabellenBedingung(teil[0])) {
            tab.bedingungen << form(teil);
            tab.bedingungenAnzeige << anzeige(sql, teil);
            continue;
        }
        // The name, the type's words and its size in parentheses, then the constraints.
        size_t i = 1;
        while (i < teil.size() && teil[i].art != Token::Zeichen && teil[i].art != Token::Zahl
               && !spaltenBedingung(teil[i]))
            ++i;
        if (i > 1 && i < teil.size() && teil[i].zeichen('(')) {
            while (i < teil.size() && !teil[i].zeichen(')'))
                ++i;
            ++i;
        }
        const Token& name = teil[0];
        Spalte s;
        s.name = name.art == Token::Wort || name.art == Token::Zahl ? name.roh
                 : name.art == Token::Text                          ? name.roh.mid(1, name.roh.size() - 2)
                                                                    : name.wert;
        s.bedingungen = form(Tokens(teil.begin() + qsizetype(std::min(i, teil.size())), teil.end()));
        s.anzeige = anzeige(sql, teil);
        // Two columns of one name for SQLite: one would hide the other's definition.
        if (!tab.geschrieben.emplace(klein(s.name), s).second)
            return;
    }
    const Tokens rest(t.begin() + qsizetype(zu) + 1, t.end());
    tab.optionen = form(rest);
    tab.optionenAnzeige = anzeige(sql, rest);
    tab.gelesen = true;
}

// What SQLite itself reports of a table: its columns (hidden ones are generated) and its indexes.
void frage(sqlite3* db, Tabelle& tab)
{
    for (const QStringList& z : zeilen(db, "Select name, type, hidden From pragma_table_xinfo(?)", tab.name))
        tab.spalten.push_back({z[0], affinitaet(z[1]), z[2] != QLatin1String("0")});
    for (const QStringList& i :
         zeilen(db, "Select name, \"unique\", origin, partial From pragma_index_list(?) Order By name", tab.name)) {
        QString f = QStringLiteral("%1|%2|%3|%4").arg(klein(tab.name), i[1], i[2], i[3]);
        for (const QStringList& s : zeilen(db,
                                           "Select cid, name, \"desc\", coll From pragma_index_xinfo(?) Where key = 1 "
                                           "Order By seqno",
                                           i[0]))
            f += QStringLiteral("|%1 %2 %3")
                     .arg(s[0] == QLatin1String("-2") ? QStringLiteral("<ausdruck>") : klein(s[1]), s[2], klein(s[3]));
        tab.indizes[klein(i[0])] = f;
        tab.indexNamen[klein(i[0])] = i[0];
    }
}

// How much of a CREATE text tells the kind of object it makes: a text that has not named it by then is
// no kind's.
constexpr int kArtZeichen = 1000;

// The kind of object a CREATE text makes ("table", "index", "view", "trigger"); empty for any other text.
// The kind's word follows CREATE, TEMP or TEMPORARY, and UNIQUE before an index or VIRTUAL before a table.
QString erzeugteArt(const QString& sql)
{
    const Tokens t = zerlege(sql.left(kArtZeichen));
    if (t.empty() || !t[0].ist("CREATE"))
        return {};
    size_t i = 1;
    if (i < t.size() && (t[i].ist("TEMP") || t[i].ist("TEMPORARY")))
        ++i;
    QString zusatz;
    if (i < t.size() && (t[i].ist("UNIQUE") || t[i].ist("VIRTUAL")))
        zusatz = t[i++].wert;
    if (i >= t.size())
        return {};
    static const struct {
        const char* wort;
        const char* zusatz;
    } arten[] = {{"TABLE", "VIRTUAL"}, {"INDEX", "UNIQUE"}, {"VIEW", ""}, {"TRIGGER", ""}};
    for (const auto& a : arten)
        if (t[i].ist(a.wort) && (zusatz.isEmpty() || zusatz == QLatin1String(a.zusatz)))
            return klein(t[i].wert);
    return {};
}

// The schema of `db`; SQLite is asked about the tables `referenz` holds (all when it is null).
Schema beschreibe(sqlite3* db, const Schema* referenz)
{
    Schema s;
    // A row's type is taken as SQLite takes it, A-Z folded. Only a table's text is read whole: a file may
    // hold many and long trigger texts, whose kind their first words tell. SQLite writes every field as
    // text; SQLite reads a BLOB as the text it spells, while SQL compares it unequal to every text: such a
    // row is refused before any comparison of its fields decides how much of it is read.
    const QByteArray sql = "Select type, name, tbl_name, Case When type = 'table' COLLATE NOCASE Then sql Else "
                           "substr(sql, 1, "
                           + QByteArray::number(kArtZeichen)
                           + ") End, typeof(type) = 'text' And typeof(name) = 'text' And typeof(tbl_name) = 'text' "
                             "And typeof(sql) In ('text', 'null') From sqlite_master Order By type, name";
    for (const QStringList& z : zeilen(db, sql.constData())) {
        const QString art = klein(z[0]);
        // A row without a text is the index SQLite makes for a table's constraint.
        const QString erzeugt = z[3].isNull() ? QStringLiteral("index") : erzeugteArt(z[3]);
        if (z[4] != QLatin1String("1")) {
            s.unklar << QStringLiteral("den Schemaeintrag „%1“, der nicht als Text gespeichert ist").arg(kurz(z[1]));
        } else if (art != QLatin1String("table") && art != QLatin1String("index") && art != QLatin1String("view")
                   && art != QLatin1String("trigger")) {
            s.unklar << QStringLiteral("den Schemaeintrag „%1“ der unbekannten Art „%2“").arg(kurz(z[1]), kurz(z[0]));
        } else if (erzeugt != art) {
            s.unklar << QStringLiteral("den Schemaeintrag „%1“ der Art „%2“, die sein Text nicht anlegt")
                            .arg(kurz(z[1]), kurz(z[0]));
        } else if (art == QLatin1String("trigger")) {
            s.trigger << z[1];
        } else if (art == QLatin1String("view")) {
            s.sichten << z[1];
        } else if (art == QLatin1String("index")) {
            s.indizes.emplace_back(z[1], klein(z[2]));
        } else {
            Tabelle t;
            t.name = z[1];
            lies(t, z[3]);
            // Never two for SQLite, which folds as klein() does; one must not hide the other all the same.
            const QString name = t.name;
            if (!s.tabellen.emplace(klein(name), std::move(t)).second)
                s.doppelt << name;
        }
    }
    for (auto& [name, t] : s.tabellen)
        if (!t.virtuell && (!referenz || referenz->tabellen.count(name)))
            frage(db, t);
    return s;
}

// The program's schema: the template's SQL, compiled in, run in memory.
const Schema& programmSchema()
{
    static const Schema s = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            kp::raise(kp::err::OutOfMemory, kModul);
        }
        struct Zu {
            sqlite3* db;
            ~Zu() { sqlite3_close(db); }
        } zu{db};
        const QDir quelle(QStringLiteral(":/projekt"));
        const QStringList dateien = quelle.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        if (dateien.isEmpty())
            kp::raise(kp::err::FileNotFound, kModul,
                      QStringLiteral("Die Beschreibung der Projektdatenbank fehlt dem Programm."));
        for (const QString& name : dateien) {
            QFile f(quelle.filePath(name));
            if (!f.open(QIODevice::ReadOnly)
                || sqlite3_exec(db, f.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                datenbankFehler(db);
        }
        return beschreibe(db, nullptr);
    }();
    return s;
}

// SQLite's own statistics tables as ANALYZE makes them: they steer its choice of index and change no row
// that is read or written.
bool statistik(const Tabelle& t)
{
    static const std::map<QString, QString> sqlite = {
        {QStringLiteral("sqlite_stat1"), form(zerlege(QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)")))},
        {QStringLiteral("sqlite_stat4"),
         form(zerlege(QStringLiteral("CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)")))},
    };
    const auto it = sqlite.find(klein(t.name));
    return it != sqlite.end() && !t.virtuell && t.gelesen && t.form == it->second;
}

// The file's version ("" without one) when its table Programm is the program's: only then is it read.
std::optional<QString> version(sqlite3* db, const Schema& datei, const Schema& programm)
{
    const auto d = datei.tabellen.find(QStringLiteral("programm"));
    const auto p = programm.tabellen.find(QStringLiteral("programm"));
    if (d == datei.tabellen.end() || p == programm.tabellen.end() || !d->second.gelesen || d->second.virtuell
        || d->second.optionen != p->second.optionen || d->second.bedingungen != p->second.bedingungen
        || d->second.indizes != p->second.indizes || d->second.geschrieben.size() != p->second.geschrieben.size())
        return std::nullopt;
    for (const auto& [name, s] : d->second.geschrieben) {
        const auto q = p->second.geschrieben.find(name);
        if (q == p->second.geschrieben.end() || q->second.bedingungen != s.bedingungen)
            return std::nullopt;
    }
    for (const Tabelle::Gemeldet& s : d->second.spalten)
        if (s.berechnet)
            return std::nullopt;
    const auto z = zeilen(db, "Select Wert From Programm Where Eintrag = ? Limit 1", QStringLiteral("Version"));
    return z.empty() ? QString() : z[0][0];
}

// What table `d` of the file holds beyond table `p` of the program.
void vergleiche(const Tabelle& d, const Tabelle& p, const std::optional<QString>& strVersion,
                const AlteSpalteErlaubt& alteSpalte, QStringList& out)
{
    const QString tab = kurz(d.name);
    if (d.virtuell) {
        out << QStringLiteral("die virtuelle Tabelle „%1“").arg(tab);
        return;
    }
    // A CREATE text this reading cannot split into the columns SQLite reports is not the program's.
    std::set<QString> gemeldet, geschrieben;
    for (const Tabelle::Gemeldet& s : d.spalten)
        gemeldet.insert(klein(s.name));
    for (const auto& [name, s] : d.geschrieben)
        geschrieben.insert(name);
    if (!d.gelesen || gemeldet != geschrieben || gemeldet.size() != d.spalten.size()) {
        out << QStringLiteral("die Tabelle „%1“ in einer Form, die das Programm nicht kennt").arg(tab);
        return;
    }
    const qsizetype vorher = out.size();
    for (const Tabelle::Gemeldet& s : d.spalten) {
        const QString name = klein(s.name);
        const Spalte& sd = d.geschrieben.at(name);
        const auto ps = std::find_if(p.spalten.begin(), p.spalten.end(),
                                     [&](const Tabelle::Gemeldet& x) { return klein(x.name) == name; });
        if (s.berechnet) {
            out << QStringLiteral("die berechnete Spalte „%1“ der Tabelle „%2“").arg(kurz(s.name), tab);
        } else if (ps == p.spalten.end()) {
            if (!(strVersion && alteSpalte && alteSpalte(*strVersion, klein(d.name), name) && sd.bedingungen.isEmpty()))
                out << QStringLiteral("die Spalte „%1“ der Tabelle „%2“").arg(kurz(s.name), tab);
        } else if (const auto pg = p.geschrieben.find(name); ps->affinitaet != s.affinitaet || pg == p.geschrieben.end()
                                                             || pg->second.bedingungen != sd.bedingungen) {
            out << QStringLiteral("die Spalte „%1“ der Tabelle „%2“ als „%3“").arg(kurz(s.name), tab, sd.anzeige);
        }
    }
    for (qsizetype i = 0; i < d.bedingungen.size(); ++i)
        if (!p.bedingungen.contains(d.bedingungen[i]))
            out << QStringLiteral("die Bedingung „%1“ der Tabelle „%2“").arg(d.bedingungenAnzeige[i], tab);
    if (d.optionen != p.optionen)
        out << QStringLiteral("die Angabe „%1“ der Tabelle „%2“").arg(d.optionenAnzeige, tab);
    const bool geaendert = out.size() > vorher;
    for (const auto& [name, f] : d.indizes) {
        const auto pi = p.indizes.find(name);
        if (pi != p.indizes.end() && pi->second == f)
            continue;
        // The index SQLite makes for a constraint named above is no further item.
        if (geaendert && name.startsWith(QLatin1String("sqlite_autoindex_")))
            continue;
        out << (pi == p.indizes.end() ? QStringLiteral("den Index „%1“ der Tabelle „%2“")
                                      : QStringLiteral("den Index „%1“ der Tabelle „%2“ in anderer Form"))
                   .arg(kurz(d.indexNamen.at(name)), tab);
    }
}

} // namespace

QStringList FremdeSchemaObjekte(const ConnectionPtr& cnn, const AlteSpalteErlaubt& alteSpalte)
{
    if (!cnn || !cnn->handle())
        kp::raise(kp::err::NoObject);
    sqlite3* db = cnn->handle();
    const Schema& programm = programmSchema();
    const Schema datei = beschreibe(db, &programm);
    QStringList out;
    for (const QString& t : datei.trigger)
        out << QStringLiteral("den Trigger „%1“").arg(kurz(t));
    for (const QString& v : datei.sichten)
        out << QStringLiteral("die Sicht „%1“").arg(kurz(v));
    out << datei.unklar;
    for (const QString& t : datei.doppelt)
        out << QStringLiteral("eine zweite Tabelle „%1“").arg(kurz(t));
    // An older file is measured by what the upgrade accepts; a file whose version cannot be read safely, by
    // the current schema.
    const std::optional<QString> strVersion = version(db, datei, programm);
    for (const auto& [name, t] : datei.tabellen) {
        const auto p = programm.tabellen.find(name);
        if (p != programm.tabellen.end())
            vergleiche(t, p->second, strVersion, alteSpalte, out);
        else if (!statistik(t))
            out << (t.virtuell ? QStringLiteral("die virtuelle Tabelle „%1“") : QStringLiteral("die Tabelle „%1“"))
                       .arg(kurz(t.name));
    }
    // Indexes of tables the program does not know are not asked about: each is one item.
    for (const auto& [name, tabelle] : datei.indizes)
        if (!programm.tabellen.count(tabelle))
            out << QStringLiteral("den Index „%1“").arg(kurz(name));
    return out;
}

QString FremdeSchemaMeldung(const QString& strDatei, const QStringList& fremd)
{
    // Named one by one up to this many; beyond, the first ones and how many more.
    constexpr qsizetype kGenannt = 5;
    QString liste;
    if (fremd.size() > kGenannt + 1) {
        liste = fremd.mid(0, kGenannt).join(QStringLiteral(", "))
                + QStringLiteral(" und %1 weitere").arg(fremd.size() - kGenannt);
    } else if (!fremd.isEmpty()) {
        liste = fremd.mid(0, fremd.size() - 1).join(QStringLiteral(", "));
        liste += (liste.isEmpty() ? QString() : QStringLiteral(" und ")) + fremd.last();
    }
    return QStringLiteral("Die Datei „%1“ enthält %2. Nichts davon enthält eine Projektdatei dieses Programms; es "
                          "könnte beim Lesen und Speichern Daten ändern, verwerfen oder aufhalten. Die Datei wird "
                          "nicht geöffnet.")
        .arg(QDir::toNativeSeparators(strDatei), liste);
}
