#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

// A value or an error: what host services and parsers hand back at the boundary. The error is a text unless
// the caller needs to branch on what went wrong; then it is a type that says so (e.g. RecordFileError).
template <typename T, typename E = QString>
class [[nodiscard]] Result {
public:
    static Result ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result fail(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool isOk() const { return m_content.index() == 0; }
    explicit operator bool() const { return isOk(); }

    const T& value() const& { return std::get<0>(m_content); }
    T&& value() && { return std::get<0>(std::move(m_content)); }
    const E& error() const { return std::get<1>(m_content); }

private:
    // By index, not by type: in Result<QString> the value and the error have the same type.
    template <std::size_t I, typename V>
    Result(std::in_place_index_t<I> tag, V&& v) : m_content(tag, std::forward<V>(v)) {}
    std::variant<T, E> m_content;
};

// Done, or why not: an operation that has nothing to hand back.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    static Result ok() { return Result(std::nullopt); }
    static Result fail(E error) { return Result(std::move(error)); }

    bool isOk() const { return !m_error.has_value(); }
    explicit operator bool() const { return isOk(); }

    const E& error() const { return *m_error; }

private:
    explicit Result(std::optional<E> error) : m_error(std::move(error)) {}
    std::optional<E> m_error;
};
