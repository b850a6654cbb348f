// One transaction for the length of a scope: the guard every multi-row write runs in.
//
//   kp::ado::Transaktion t(cnn);  // begins, or joins a transaction already open on cnn
//   ... statements on cnn ...
//   t.commit();                   // the last statement of the scope
//
// - A guard that begins the transaction commits it in commit(); leaving the scope any other way (an early
//   return, a run-time error, any exception) rolls it back, so the file keeps its old state whole.
// - A guard made while cnn is already in a transaction joins it through a savepoint: commit() keeps its
//   statements for the outer owner to commit or roll back; leaving without commit() undoes only the
//   joined guard's own statements, and the outer transaction stays open and usable.
// - Beginning on a writable file takes the write lock at once (Connection::BeginTrans); a file another
//   program is writing raises the German "file in use" error from the constructor; a commit that a
//   program reading the file blocks raises the same error from commit(), and the transaction stays open.
// - While a guard that began the transaction lives, the connection refuses every commit but the guard's
//   own: should the database end the transaction by itself (a trigger that rolls back), a statement run
//   after that (a retried step) cannot slip into the file on its own, nor can a guard made then begin a
//   transaction of its own (its constructor raises); verloren() tells that case.
// - commit() raises when the database refuses (then nothing of the guard's own transaction is kept) and
//   when called twice. The destructor never raises.
// Not shared between threads; the connection must outlive the guard.
#pragma once

#include "platform/ado/Ado.h"

namespace kp::ado {

class Transaktion {
public:
    explicit Transaktion(ConnectionPtr cnn);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

    void commit();
    // True when this guard joined a transaction that was open before it.
    bool joined() const { return !m_savepoint.isEmpty(); }
    // True when the database ended the transaction by itself before commit().
    bool verloren() const { return !m_done && !m_cnn->inTransaction(); }

private:
    static int nurEigenesCommit(void* p);
    void loeseCommitSperre() noexcept;

    ConnectionPtr m_cnn;
    bool m_commitErlaubt = false;
    QString m_savepoint; // empty for a guard that began the transaction itself
    bool m_done = false;
};

} // namespace kp::ado
