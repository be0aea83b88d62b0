/*
 * Runs SQL through a connection that Database owns and a map of compiled statements keyed by exact
 * SQL text. The usual path is Prepare, then Bind, then Step until it returns false, with columns
 * read only while a row is available. Because the same text yields the same Statement object,
 * preparing a query again while its rows are being read ends that read. SQLite failures in
 * opening, preparing, binding, stepping and Exec surface as DatabaseError carrying the
 * connection's message.
 */
#include "backend/Database.h"

#include <sqlite3.h>

namespace backend {
namespace {

// SQLITE_ROW and SQLITE_DONE are non-error results too. The message belongs to the connection's
// latest failure, so call this before using the connection again.
void Check(sqlite3* connection, int result, std::string_view what) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return;
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(connection));
}

}  // namespace

Statement::~Statement() {
    sqlite3_finalize(m_Statement);
}

Statement& Statement::Reset() {
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_db_handle(m_Statement), sqlite3_bind_int64(m_Statement, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before
    // Step. The explicit length means the view needs no terminator.
    int result =
        sqlite3_bind_text64(m_Statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    Check(sqlite3_db_handle(m_Statement), result, "bind");
    return *this;
}

Statement& Statement::Bind(int index, const Blob& value) {
    int result = sqlite3_bind_blob64(m_Statement, index, value.data(), value.size(), SQLITE_TRANSIENT);
    Check(sqlite3_db_handle(m_Statement), result, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::nullopt_t) {
    Check(sqlite3_db_handle(m_Statement), sqlite3_bind_null(m_Statement, index), "bind");
    return *this;
}

bool Statement::Step() {
    int result = sqlite3_step(m_Statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE) {
        // A finished statement releases its cursors at once (bindings stay for a re-run).
        sqlite3_reset(m_Statement);
        return false;
    }
    // Copied before the reset, since a later SQLite call may overwrite the message buffer.
    std::string message = sqlite3_errmsg(sqlite3_db_handle(m_Statement));
    sqlite3_reset(m_Statement);
    throw DatabaseError("step: " + message);
}

void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_Statement, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_Statement, column);
}

std::string Statement::Text(int column) const {
    // The text call may convert the value, so it has to come before sqlite3_column_bytes, which
    // then gives the converted length.
    const unsigned char* text = sqlite3_column_text(m_Statement, column);
    if (text == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Statement, column));
}

Blob Statement::BlobAt(int column) const {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_Statement, column));
    // NULL and a zero-length blob both come back empty; IsNull tells them apart.
    if (data == nullptr)
        return {};
    return Blob(data, data + sqlite3_column_bytes(m_Statement, column));
}

Database::Database(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int result = sqlite3_open_v2(path.c_str(), &m_Connection, flags, nullptr);
    if (result != SQLITE_OK) {
        // A failed open normally still yields a handle, which must be closed here because the
        // destructor does not run when a constructor throws. The handle is null only when SQLite
        // could not allocate it.
        std::string message = m_Connection ? sqlite3_errmsg(m_Connection) : "out of memory";
        sqlite3_close(m_Connection);
        m_Connection = nullptr;
        throw DatabaseError("cannot open database: " + message);
    }
    // Waits up to 5000 ms for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(m_Connection, 5000);
}

Database::~Database() {
    // Finalizes the cached statements first; sqlite3_close refuses to close a connection that
    // still has any.
    m_Statements.clear();
    sqlite3_close(m_Connection);
}

void Database::Exec(std::string_view sql) {
    std::string text(sql);
    char* error = nullptr;
    int result = sqlite3_exec(m_Connection, text.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(m_Connection);
        sqlite3_free(error);
        throw DatabaseError("exec: " + message);
    }
}

Statement& Database::Prepare(const std::string& sql) {
    auto found = m_Statements.find(sql);
    if (found != m_Statements.end())
        return found->second->Reset();
    sqlite3_stmt* raw = nullptr;
    Check(m_Connection,
          sqlite3_prepare_v3(m_Connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr),
          "prepare");
    // The map holds pointers, so references handed out earlier survive a rehash.
    auto inserted = m_Statements.emplace(sql, std::make_unique<Statement>(raw));
    return *inserted.first->second;
}

int Database::Changes() const {
    return sqlite3_changes(m_Connection);
}

}  // namespace backend
