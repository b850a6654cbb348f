// The scope guard for transactions: begin or join (savepoint), commit, roll back on every other way out.
#include "platform/ado/Transaktion.h"

#include <sqlite3.h>

#include <atomic>

namespace kp::ado {

namespace {

QString neuerSavepoint()
{
    static std::atomic<unsigned long> zaehler{0};
    return QStringLiteral("kp_tx_%1").arg(++zaehler);
}

} // namespace

Transaktion::Transaktion(ConnectionPtr cnn) : m_cnn(std::move(cnn))
{
    if (!m_cnn)
        raise(err::NoObject, QStringLiteral("Transaktion"));
    if (m_cnn->inTransaction()) {
        const QString name = neuerSavepoint();
        m_cnn->Execute(QStringLiteral("SAVEPOINT ") + name);
        m_savepoint = name;
    } else {
        sqlite3* db = m_cnn->handle();
        if (db) {
            // A guard whose transaction the database ended still lives: what runs now belongs to it and
            // must not be committed on its own by a transaction of this guard.
            if (void* aussen = sqlite3_commit_hook(db, &Transaktion::nurEigenesCommit, this)) {
                sqlite3_commit_hook(db, &Transaktion::nurEigenesCommit, aussen);
                raise(err::DbError, QStringLiteral("Transaktion"),
                      QStringLiteral("Die äußere Transaktion wurde bereits zurückgesetzt."));
            }
        }
        try {
            m_cnn->BeginTrans();
        } catch (...) {
            if (db)
                sqlite3_commit_hook(db, nullptr, nullptr);
            throw;
        }
    }
}

int Transaktion::nurEigenesCommit(void* p)
{
    return static_cast<Transaktion*>(p)->m_commitErlaubt ? 0 : 1;
}

void Transaktion::loeseCommitSperre() noexcept
{
    if (!joined() && m_cnn->handle())
        sqlite3_commit_hook(m_cnn->handle(), nullptr, nullptr);
}

Transaktion::~Transaktion()
{
    if (m_done)
        return;
    loeseCommitSperre();
    try {
        if (joined()) {
            // SQLite may have ended the outer transaction already after a hard failure; then there is
            // nothing left to undo here.
            if (m_cnn->inTransaction())
                m_cnn->Execute(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ") + m_savepoint);
        } else {
            m_cnn->RollbackTrans();
        }
    } catch (...) {
    }
}

void Transaktion::commit()
{
    if (m_done)
        raise(err::DbError, QStringLiteral("Transaktion"), QStringLiteral("Die Transaktion ist bereits abgeschlossen."));
    if (joined()) {
        if (!m_cnn->inTransaction())
            raise(err::DbError, QStringLiteral("Transaktion"),
                  QStringLiteral("Die äußere Transaktion wurde bereits zurückgesetzt."));
        m_cnn->Execute(QStringLiteral("RELEASE ") + m_savepoint);
    } else {
        m_commitErlaubt = true;
        try {
            m_cnn->CommitTrans();
        } catch (...) {
            m_commitErlaubt = false;
            throw;
        }
        loeseCommitSperre();
    }
    m_done = true;
}

} // namespace kp::ado
