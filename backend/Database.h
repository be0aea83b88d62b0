#pragma once
// A thin wrapper over one SQLite connection. Statements are prepared once and cached by their
// text; outside values only ever reach SQL as bound parameters. Not thread-safe: the server
// serialises every use behind its transaction lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Blob = std::vector<unsigned char>;

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Clears the previous bindings and results; parameters are numbered from 1.
    Statement& Reset();
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, bool value) { return Bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const Blob& value);
    Statement& Bind(int index, std::nullopt_t);

    template <class... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // True while a row is available; false once the statement is done (it is then reset).
    // A caller that stops reading before the end resets the statement itself.
    bool Step();
    void Run();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    Blob BlobAt(int column) const;

private:
    sqlite3_stmt* m_Statement;
};

class Database {
public:
    // Opens (creating) the file, or a private in-memory database for ":memory:". Throws
    // DatabaseError when the file cannot be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    Statement& Prepare(const std::string& sql);

    template <class... Args>
    void Run(const std::string& sql, const Args&... args) {
        Prepare(sql).BindAll(args...).Run();
    }
    // The first column of the first row; nullopt for no row or NULL. The statement is reset
    // afterwards, so no cursor stays open.
    template <class... Args>
    std::optional<std::int64_t> QueryInt(const std::string& sql, const Args&... args) {
        return QueryFirst<std::int64_t>(sql, args...);
    }
    template <class... Args>
    std::optional<std::string> QueryText(const std::string& sql, const Args&... args) {
        return QueryFirst<std::string>(sql, args...);
    }

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

private:
    template <class T, class... Args>
    std::optional<T> QueryFirst(const std::string& sql, const Args&... args) {
        Statement& statement = Prepare(sql).BindAll(args...);
        std::optional<T> value;
        if (statement.Step() && !statement.IsNull(0)) {
            if constexpr (std::is_same_v<T, std::string>) {
                value = statement.Text(0);
            } else {
                value = statement.Int(0);
            }
        }
        statement.Reset();
        return value;
    }

    sqlite3* m_Connection = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_Statements;
};

}  // namespace backend
